// A unit property's value: an integer (integers and bools), a GBK text or a
// byte set. Reads hand out copies and writes take copies, so a caller's
// value and the unit's never share storage.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace rt {

class Value {
 public:
  enum class Type { Int, Text, Bytes };

  Value(int32_t v = 0) : type_(Type::Int), int_(v) {}
  Value(const char* text) : type_(Type::Text), bytes_(text ? text : "") {}
  Value(std::string text) : type_(Type::Text), bytes_(std::move(text)) {}
  static Value ByteSet(std::string bytes) {
    Value v(std::move(bytes));
    v.type_ = Type::Bytes;
    return v;
  }

  Type type() const { return type_; }
  int32_t Int() const { return int_; }
  // Text and byte set share storage; a missing text reads as empty.
  const std::string& Text() const { return bytes_; }
  const std::string& Bytes() const { return bytes_; }

  bool operator==(const Value& o) const {
    return type_ == o.type_ && int_ == o.int_ && bytes_ == o.bytes_;
  }
  bool operator!=(const Value& o) const { return !(*this == o); }

 private:
  Type type_;
  int32_t int_ = 0;
  std::string bytes_;
};

}  // namespace rt
