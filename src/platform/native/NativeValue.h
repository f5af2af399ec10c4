#pragma once
// A boxed value crossing the native bridge: nothing, a boolean, an integer, a
// floating-point number, a text or a native object. Calls and answers carry
// these, so a stand-in and a real SDK see the same arguments.
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class NativeObject;

/// One boxed argument or answer.
using NativeValue = std::variant<std::monostate, bool, int, double, std::string, std::shared_ptr<NativeObject>>;
/// The arguments of one call, in order.
using NativeArgs = std::vector<NativeValue>;

/// The boolean in a value; fallback when it holds another kind.
bool NativeBool(const NativeValue& v, bool fallback = false);
/// The integer in a value; fallback when it holds another kind.
int NativeInt(const NativeValue& v, int fallback = 0);
/// The number in a value (an integer widens); fallback when it holds another kind.
double NativeDouble(const NativeValue& v, double fallback = 0);
/// The text in a value; fallback when it holds another kind.
std::string NativeString(const NativeValue& v, const std::string& fallback = {});
/// The object in a value; nullptr when it holds another kind.
std::shared_ptr<NativeObject> NativeObjectOf(const NativeValue& v);
/// A short description of a value for the log ("int 3", "string \"a\"", "null").
std::string DescribeNative(const NativeValue& v);

/// A native object: its methods are called by name.
class NativeObject {
 public:
  virtual ~NativeObject() = default;
  /// Calls a method by name with boxed arguments; the boxed answer (nothing for a method with no result).
  virtual NativeValue Call(const std::string& method, const NativeArgs& args) = 0;
};

}  // namespace engine
