/*
 * Provides damped motion towards a target and trigonometry in radians, built from basic arithmetic
 * and polynomial series rather than the C library's sin, cos and atan. Sin and Cos fold the angle
 * into a quarter turn with Reduce and pick a series by quadrant. Atan2, Asin and Acos rest on
 * AtanPositive and restore sign and half-plane themselves. The trigonometric work is done in
 * double and rounded to float on return.
 */
#include "engine/Mathf.h"

namespace vorna {

// Follows a critically damped spring. `velocity` carries the motion between calls, so the caller
// keeps one per value and passes it back unchanged.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    // Also protects the division by deltaTime below; velocity is left as it was.
    if (deltaTime <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: smoothTime 0.5 and deltaTime 0.25 give x = 1 and e
    // = 1 / 2.715 = 0.3683, against 0.3679.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // A far target is pulled nearer to cap the speed. From 0 to 100 with maxSpeed 10 and
    // smoothTime 0.5, change is clamped to -5 and the target becomes 5; `original` keeps 100 for
    // the overshoot test.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // Never overshoot the target.
    if ((original - current > 0.0f) == (result > original)) {
        result = original;
        // result equals original by now, so this brings velocity to zero.
        velocity = (result - original) / deltaTime;
    }
    return result;
}

// Each axis is damped alone, so maxSpeed bounds the axes separately and not the length of the
// motion.
Vec3 Mathf::SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                       float maxSpeed) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

namespace {
// pi/2 in three parts: the first two have trailing zero bits, so k * part is exact for the
// quadrant counts that float angles below 10^5 give.
constexpr double kPiO2Hi = 1.57079632673412561417e+00;   // 33 significant bits
constexpr double kPiO2Mid = 6.07710050630396597660e-11;  // 33 significant bits
constexpr double kPiO2Lo = 2.02226624879595063154e-21;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kPiO2 = 1.57079632679489655800e+00;
constexpr double kPiO6 = 5.23598775598298815658e-01;
constexpr double kSqrt3 = 1.73205080756887719318e+00;
constexpr double kTanPiO12 = 2.67949192431122696e-01;  // 2 - sqrt(3)

// Taylor series on |r| <= pi/4, evaluated in double: the truncation error is below 2^-53.
double SinPoly(double r) {
    const double z = r * r;
    return r +
           r * z *
               (-1.0 / 6 +
                z * (1.0 / 120 +
                     z * (-1.0 / 5040 +
                          z * (1.0 / 362880 + z * (-1.0 / 39916800 +
                                                   z * (1.0 / 6227020800 + z * (-1.0 / 1307674368000.0)))))));
}
double CosPoly(double r) {
    const double z = r * r;
    return 1.0 + z * (-0.5 + z * (1.0 / 24 +
                                  z * (-1.0 / 720 +
                                       z * (1.0 / 40320 + z * (-1.0 / 3628800 +
                                                               z * (1.0 / 479001600 +
                                                                    z * (-1.0 / 87178291200.0 +
                                                                         z * (1.0 / 20922789888000.0))))))));
}

// x reduced to r in [-pi/4, pi/4] and its quadrant k (mod 4).
double Reduce(double x, int& quadrant) {
    // The nearest whole number of quarter turns: x = 3 gives 1.91, so k = 2 and r = 3 - pi =
    // -0.1416. Sin then returns -sin(r) = 0.1411.
    const double k = std::floor(x * kTwoOverPi + 0.5);
    // fmod comes before the cast because k can exceed an int for large angles. It keeps the sign
    // of k, so -1 becomes 3 on the next line.
    quadrant = int(std::fmod(k, 4.0));
    if (quadrant < 0) quadrant += 4;
    // Largest part first: the big cancellation uses an exact product, and the smaller parts then
    // restore the lost digits.
    return ((x - k * kPiO2Hi) - k * kPiO2Mid) - k * kPiO2Lo;
}

// atan(t) for t >= 0.
double AtanPositive(double t) {
    bool inverted = false;
    // Uses atan(t) = pi/2 - atan(1/t). An infinite t becomes 0 and ends as exactly kPiO2, which
    // Asin(1) and Acos(0) rely on.
    if (t > 1.0) {
        t = 1.0 / t;
        inverted = true;
    }
    // atan(t) = pi/6 + atan((t*sqrt(3) - 1) / (t + sqrt(3))) brings t below tan(pi/12).
    double offset = 0.0;
    if (t > kTanPiO12) {
        // The new t may be negative: 0.5 becomes -0.060, and pi/6 plus its arctangent gives
        // 0.4636.
        t = (t * kSqrt3 - 1.0) / (t + kSqrt3);
        offset = kPiO6;
    }
    // Alternating series: |t| <= 0.268, 15 terms leave an error below 2^-60.
    const double z = t * t;
    double sum = 0.0;
    // Summed from the smallest term inwards, with signs alternating from -1/3 and +1/5. The
    // leading t is added last, outside the loop, to keep its precision.
    for (int n = 29; n >= 3; n -= 2) sum = z * ((((n / 2) % 2) ? -1.0 : 1.0) / n + sum);
    double a = offset + (t + t * sum);
    return inverted ? kPiO2 - a : a;
}
}  // namespace

float Mathf::Sin(float x) {
    if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
    if (x == 0.0f) return x;  // keeps the sign of -0
    int q = 0;
    const double r = Reduce(x, q);
    switch (q) {
        case 0:
            return float(SinPoly(r));
        case 1:
            return float(CosPoly(r));
        case 2:
            return float(-SinPoly(r));
        default:
            return float(-CosPoly(r));
    }
}

// Shares Sin's reduction; the cases are Sin's moved on by one quadrant, as cos(x) = sin(x + pi/2).
float Mathf::Cos(float x) {
    if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
    int q = 0;
    const double r = Reduce(x, q);
    switch (q) {
        case 0:
            return float(CosPoly(r));
        case 1:
            return float(-SinPoly(r));
        case 2:
            return float(-CosPoly(r));
        default:
            return float(SinPoly(r));
    }
}

float Mathf::Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
    const double ay = std::fabs(double(y)), ax = std::fabs(double(x));
    double a;
    if (ay == 0.0) {
        // signbit tells -0 from +0, so a zero y with x = -0 gives pi.
        a = std::signbit(x) ? kPi : 0.0;
    } else if (ax == 0.0) {
        a = kPiO2;
    } else if (std::isinf(ay)) {
        // Two infinities would divide to NaN, so the diagonals are given directly as pi/4 and
        // 3pi/4.
        a = std::isinf(ax) ? (x > 0 ? kPiO2 / 2 : 3 * kPiO2 / 2) : kPiO2;
    } else if (std::isinf(ax)) {
        a = x > 0 ? 0.0 : kPi;
    } else {
        a = AtanPositive(ay / ax);
        // For (-1, -1) the ratio 1 gives pi/4, this makes it 3pi/4, and the sign of y below turns
        // it into -3pi/4.
        if (x < 0) a = kPi - a;
    }
    return float(std::copysign(a, double(y)));
}

float Mathf::Asin(float x) {
    // Written as a negated range test so that NaN is refused too.
    if (!(x >= -1.0f && x <= 1.0f)) return std::numeric_limits<float>::quiet_NaN();
    const double d = x;
    // Uses asin(d) = atan(d / sqrt(1 - d*d)). The factored form loses no digits when d is close to
    // 1 or -1.
    return float(std::copysign(AtanPositive(std::fabs(d) / std::sqrt((1.0 - d) * (1.0 + d))), d));
}

float Mathf::Acos(float x) {
    if (!(x >= -1.0f && x <= 1.0f)) return std::numeric_limits<float>::quiet_NaN();
    const double d = x;
    if (d == -1.0) return float(kPi);
    // The ratio of Asin turned over; taking |d| keeps it positive, and a negative d is mirrored as
    // pi - a.
    const double a = AtanPositive(std::sqrt((1.0 - d) * (1.0 + d)) / std::fabs(d));
    return float(d < 0 ? kPi - a : a);
}

}  // namespace vorna
