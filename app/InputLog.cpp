#include "app/InputLog.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace vorna {

bool InputLog::OpenForWrite(const std::string& path, std::uint64_t seed, std::string& error) {
    out_.open(path, std::ios::trunc);
    if (!out_) {
        error = "cannot write the input log " + path;
        return false;
    }
    out_ << nlohmann::json{{"vorna-input", 1}, {"seed", seed}}.dump() << "\n";
    return true;
}

void InputLog::Write(float dt, const InputFrame& frame) {
    nlohmann::json touches = nlohmann::json::array();
    for (int i = 0; i < frame.touchCount; ++i) {
        const Touch& t = frame.touches[std::size_t(i)];
        touches.push_back({t.fingerId, int(t.phase), t.position.x, t.position.y});
    }
    nlohmann::json line{{"dt", dt}, {"screen", {frame.screen.x, frame.screen.y}}};
    if (!touches.empty()) line["touches"] = touches;
    if (frame.keysDown) line["keys"] = frame.keysDown;
    out_ << line.dump() << "\n";
}

bool InputLog::OpenForRead(const std::string& path, std::string& error) {
    in_.open(path);
    if (!in_) {
        error = "cannot read the input log " + path;
        return false;
    }
    std::string header;
    std::getline(in_, header);
    line_ = 1;
    auto j = nlohmann::json::parse(header, nullptr, false);
    if (!j.is_object() || !j.contains("vorna-input") || !j["seed"].is_number_unsigned()) {
        error = path + ": line 1: not a Vorna input log";
        return false;
    }
    seed_ = j["seed"].get<std::uint64_t>();
    return true;
}

bool InputLog::Read(float& dt, InputFrame& frame, std::string& error) {
    std::string text;
    if (!std::getline(in_, text)) return false;
    ++line_;
    auto bad = [&](const char* what) {
        error = "input log line " + std::to_string(line_) + ": " + what;
        return false;
    };
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j["dt"].is_number()) return bad("no time step");
    dt = j["dt"].get<float>();
    if (!std::isfinite(dt) || dt < 0 || dt > 10) return bad("time step out of range");
    const auto& screen = j["screen"];
    if (!screen.is_array() || screen.size() != 2 || !screen[0].is_number() || !screen[1].is_number())
        return bad("no screen size");
    frame.screen = {screen[0].get<float>(), screen[1].get<float>()};
    frame.touchCount = 0;
    frame.keysDown = 0;
    if (j.contains("touches")) {
        if (!j["touches"].is_array()) return bad("touches are not a list");
        for (const auto& t : j["touches"]) {
            if (!t.is_array() || t.size() != 4 || !t[0].is_number_integer() || !t[1].is_number_integer() ||
                !t[2].is_number() || !t[3].is_number())
                return bad("a touch is not [finger, phase, x, y]");
            int phase = t[1].get<int>();
            if (phase < 0 || phase > int(TouchPhase::Canceled)) return bad("unknown touch phase");
            frame.AddTouch(t[0].get<int>(), TouchPhase(phase), {t[2].get<float>(), t[3].get<float>()});
        }
    }
    if (j.contains("keys")) {
        if (!j["keys"].is_number_unsigned()) return bad("keys are not a number");
        frame.keysDown = j["keys"].get<std::uint32_t>();
    }
    return true;
}

}  // namespace vorna
