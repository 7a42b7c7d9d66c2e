/*
 * Writes a syntax tree as nested text that spells out the alternative of every node, such as
 * `EBin(Add,EVar(a),EInt(1))`. The public functions share one helper, which gives a `Dumper` an
 * empty string to append to. From there the overloads of `field` call each other by type: nodes,
 * lists, pairs and optional parts pass their contents back to `field`, while text, numbers and
 * enum values end the recursion.
 */
#include "syntax/tree_dump_testing.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "syntax/real_format.h"

namespace velmo {
namespace {

// The alternatives' names, in the order of each family's declaration.
constexpr std::array<std::string_view, 8> kJTypeNames{"JInt",  "JReal",   "JString", "JBool",
                                                      "JCode", "JCustom", "TypeVar", "ParamType"};
constexpr std::array<std::string_view, 12> kExprNames{"EInt",  "EReal",  "EString", "EBool",
                                                      "ENull", "EVar",   "ECode",   "EArray",
                                                      "EBin",  "EUnary", "ECall",   "EMethod"};
constexpr std::array<std::string_view, 9> kStmtNames{
    "Local", "LocalArray", "If", "Loop", "Exitwhen", "Return", "Set", "SetArray", "Call"};
constexpr std::array<std::string_view, 2> kGlobNames{"Global", "GlobalArray"};
constexpr std::array<std::string_view, 5> kTopNames{"Function", "Type", "Globals", "Native",
                                                    "Struct"};
// The enum tables are indexed by the enumerator's numeric value, so reordering an enum without its
// table would print wrong names and still compile.
constexpr std::array<std::string_view, 2> kConstNames{"Constant", "NotConstant"};
constexpr std::array<std::string_view, 2> kUnaryopNames{"Not", "Neg"};
constexpr std::array<std::string_view, 12> kBinopNames{
    "Add", "Mul", "Sub", "Div", "Or", "And", "CmpE", "CmpGE", "CmpLE", "CmpG", "CmpL", "CmpNE"};

// `at` checks the index, so an alternative that has no entry in its table throws
// `std::out_of_range`.
std::string_view nameOf(JType v) { return kJTypeNames.at(v.index()); }
std::string_view nameOf(Expr v) { return kExprNames.at(v.index()); }
std::string_view nameOf(Stmt v) { return kStmtNames.at(v.index()); }
std::string_view nameOf(Glob v) { return kGlobNames.at(v.index()); }
std::string_view nameOf(Topstmt v) { return kTopNames.at(v.index()); }

template <class Enum, std::size_t N>
std::string_view enumName(const std::array<std::string_view, N>& names, Enum value) {
  const auto index = static_cast<std::size_t>(value);
  // A value beyond the table prints as `?` and does not throw, unlike the node names above.
  return index < N ? names[index] : std::string_view("?");
}

// Appends one field of any kind that the tree uses.
class Dumper {
 public:
  explicit Dumper(std::string& out) : out_(out) {}

  // Text must arrive as a `string_view`. A plain `const char*` would choose the `bool` overload, a
  // built-in conversion, and print `true`.
  void field(std::string_view text) { out_ += text; }
  void field(char c) { out_ += c; }
  void field(bool b) { out_ += b ? "true" : "false"; }
  void field(float x) { out_ += formatReal(x); }
  void field(const Integer& n) { out_ += n.decimal(); }
  void field(Const c) { out_ += enumName(kConstNames, c); }
  void field(Unaryop op) { out_ += enumName(kUnaryopNames, op); }
  void field(Binop op) { out_ += enumName(kBinopNames, op); }

  template <class T>
  void field(List<T> list) {
    out_ += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
      // The comma goes before each item but the first, so an empty list gives `[]`.
      if (i != 0) {
        out_ += ',';
      }
      field(list[i]);
    }
    out_ += ']';
  }
  template <class A, class B>
  void field(const Pair<A, B>& pair) {
    out_ += '(';
    field(pair.first);
    out_ += ',';
    field(pair.second);
    out_ += ')';
  }
  template <class T>
  void field(Optional<T> part) {
    if (!part.present()) {
      out_ += "absent";
      return;
    }
    out_ += "present(";
    field(*part);
    out_ += ')';
  }

  // The constraint admits only types that `nameOf` accepts, which keeps this template from
  // competing for the other kinds of field.
  template <class Family>
  requires requires(Family f) { nameOf(f); }
  void field(Family node) {
    out_ += nameOf(node);
    node.visit([&](const auto& alt) {
      using Alt = std::remove_cvref_t<decltype(alt)>;
      // The quotes mark where the text begins and ends, since a comma in it would otherwise read
      // as a separator. The text is not escaped again.
      if constexpr (std::is_same_v<Alt, EString>) {
        out_ += "(\"";
        out_ += alt.text;
        out_ += "\")";
      } else {
        const auto fields = alt.fields();
        // An alternative without fields ends at its name, with no empty parentheses.
        if constexpr (std::tuple_size_v<decltype(fields)> != 0) {
          out_ += '(';
          bool first = true;
          // The fold runs over the fields from left to right. The first one only clears the flag
          // and each later one writes a comma first, giving `(x,y,z)` for three. The casts to
          // `void` give both arms of the conditional the same type.
          std::apply(
              [&](const auto&... f) {
                ((first ? void(first = false) : void(out_ += ','), field(f)), ...);
              },
              fields);
          out_ += ')';
        }
      }
    });
  }

 private:
  std::string& out_;
};

template <class T>
std::string dump(const T& value) {
  std::string out;
  Dumper(out).field(value);
  return out;
}

}  // namespace

std::string dumpJType(JType type) { return dump(type); }
std::string dumpExpr(Expr expr) { return dump(expr); }
std::string dumpStmt(Stmt stmt) { return dump(stmt); }
std::string dumpGlob(Glob glob) { return dump(glob); }
std::string dumpTop(Topstmt top) { return dump(top); }
std::string dumpProgram(Program program) { return dump(program); }

}  // namespace velmo
