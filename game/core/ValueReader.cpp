/*
 * Copies JSON values into the caller's fields one key at a time, leaving a field as it was when
 * its key is absent. Each read goes through Take, which notes the key, and checks the value before
 * assigning it; a bad one ends in Fail, which throws. Finish compares the object's keys with those
 * noted, so a key not yet read counts as unknown.
 */
#include "game/core/ValueReader.h"

#include <cmath>

#include "engine/DataError.h"

namespace vorna {

// Only a pointer to the JSON is kept, so it must outlive the reader.
ValueReader::ValueReader(const nlohmann::json& values, std::string file, std::string path)
    : values_(&values), file_(std::move(file)), path_(std::move(path)) {
    if (!values.is_null() && !values.is_object())
        throw DataError(file_, path_, "\"values\" must be an object");
}

bool ValueReader::Take(std::string_view key) {
    known_.emplace(key);
    return values_->is_object() && values_->contains(key);
}

void ValueReader::Fail(std::string_view key, const std::string& problem) const {
    throw DataError(file_, path_ + "/" + std::string(key), problem);
}

// Call only after Take returned true: a const lookup of a missing key is undefined.
std::string ValueReader::TextAt(std::string_view key) const {
    const auto& v = (*values_)[std::string(key)];
    if (!v.is_string()) Fail(key, "expected a text");
    return v.get<std::string>();
}

void ValueReader::Float(std::string_view key, float& field, float lo, float hi) {
    if (!Take(key)) return;
    const auto& v = (*values_)[std::string(key)];
    if (!v.is_number()) Fail(key, "expected a number");
    double d = v.get<double>();
    // NaN compares false with both bounds, so it needs its own test.
    if (!std::isfinite(d) || d < lo || d > hi)
        Fail(key, "out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
    field = float(d);
}

void ValueReader::Int(std::string_view key, std::int32_t& field, std::int32_t lo, std::int32_t hi) {
    if (!Take(key)) return;
    const auto& v = (*values_)[std::string(key)];
    // A number written as 3.0 is stored as floating point and refused here.
    if (!v.is_number_integer()) Fail(key, "expected a whole number");
    // Read as 64 bits first so that an out-of-range number is reported, not wrapped.
    long long n = v.is_number_unsigned() ? (v.get<unsigned long long>() > (unsigned long long)INT64_MAX
                                                ? INT64_MAX
                                                : (long long)v.get<unsigned long long>())
                                         : v.get<long long>();
    // An unsigned 9223372036854775808 was clamped to INT64_MAX, above any hi, so it fails here.
    if (n < lo || n > hi)
        Fail(key, "out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
    field = std::int32_t(n);
}

void ValueReader::Bool(std::string_view key, bool& field) {
    if (!Take(key)) return;
    const auto& v = (*values_)[std::string(key)];
    if (!v.is_boolean()) Fail(key, "expected true or false");
    field = v.get<bool>();
}

void ValueReader::String(std::string_view key, std::string& field) {
    if (!Take(key)) return;
    field = TextAt(key);
}

void ValueReader::Finish() const {
    if (!values_->is_object()) return;
    for (const auto& [key, value] : values_->items())
        if (!known_.contains(key)) Fail(key, "unknown value");
}

}  // namespace vorna
