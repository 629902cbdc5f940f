// A small JSON writer for the module's builds that read out data (the
// tests' and the page writer's): objects and arrays written in order.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "number_text.h"

namespace kuorina {

class Json {
public:
    Json& raw(std::string_view text) {
        comma();
        out_ += text;
        return *this;
    }
    Json& key(std::string_view name) {
        comma();
        string(name);
        out_ += ':';
        fresh_ = true;
        return *this;
    }
    Json& value(std::string_view text) {
        comma();
        string(text);
        return *this;
    }
    Json& value(const char* text) { return value(std::string_view(text)); }
    Json& value(const std::string& text) { return value(std::string_view(text)); }
    Json& value(int number) { return raw(std::to_string(number)); }
    Json& value(bool flag) { return raw(flag ? "true" : "false"); }
    Json& value(double number) {
        if (!std::isfinite(number)) return raw("null");
        return raw(plainNumberText(number));
    }
    Json& begin(char bracket) {
        comma();
        out_ += bracket;
        fresh_ = true;
        return *this;
    }
    Json& end(char bracket) {
        out_ += bracket;
        fresh_ = false;
        return *this;
    }
    template <typename T>
    Json& field(std::string_view name, const T& v) {
        key(name);
        return value(v);
    }
    std::string& text() { return out_; }

private:
    void comma() {
        if (!fresh_) out_ += ',';
        fresh_ = false;
    }
    void string(std::string_view text) {
        out_ += '"';
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (byte < 0x20) {
                constexpr char HEX[] = "0123456789abcdef";
                out_ += "\\u00";
                out_ += HEX[byte >> 4];
                out_ += HEX[byte & 0xF];
            } else {
                out_ += c;
            }
        }
        out_ += '"';
    }

    std::string out_;
    bool fresh_ = true;
};

}  // namespace kuorina
