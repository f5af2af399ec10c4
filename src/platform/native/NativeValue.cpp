/*
 * Unpacks boxed values by asking the variant for a pointer to the wanted kind, which is null on a
 * mismatch, so a wrong kind gives the fallback and throws nothing.
 */
#include "platform/native/NativeValue.h"

namespace engine {

bool NativeBool(const NativeValue& v, bool fallback) {
  const bool* b = std::get_if<bool>(&v);
  return b ? *b : fallback;
}

int NativeInt(const NativeValue& v, int fallback) {
  const int* i = std::get_if<int>(&v);
  return i ? *i : fallback;
}

double NativeDouble(const NativeValue& v, double fallback) {
  if (const double* d = std::get_if<double>(&v)) return *d;
  // Widening goes one way: int 3 reads as 3.0 here, but a double 3.0 gives NativeInt its fallback.
  if (const int* i = std::get_if<int>(&v)) return *i;
  return fallback;
}

std::string NativeString(const NativeValue& v, const std::string& fallback) {
  const std::string* s = std::get_if<std::string>(&v);
  return s ? *s : fallback;
}

std::shared_ptr<NativeObject> NativeObjectOf(const NativeValue& v) {
  const auto* o = std::get_if<std::shared_ptr<NativeObject>>(&v);
  // A null object and a wrong kind both return nullptr; DescribeNative tells them apart.
  return o ? *o : nullptr;
}

std::string DescribeNative(const NativeValue& v) {
  struct Describe {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "bool true" : "bool false"; }
    std::string operator()(int i) const { return "int " + std::to_string(i); }
    // Six decimals: 0.5 gives "double 0.500000".
    std::string operator()(double d) const { return "double " + std::to_string(d); }
    std::string operator()(const std::string& s) const { return "string \"" + s + "\""; }
    std::string operator()(const std::shared_ptr<NativeObject>& o) const { return o ? "object" : "null object"; }
  };
  return std::visit(Describe{}, v);
}

}  // namespace engine
