#include "syntax/printer.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>

#include "syntax/real_format.h"

namespace velmo {
namespace {

// Everything appends into one buffer: a deeply nested tree must not copy its inner texts again
// at every level.

// The operators' texts, in the order of their declaration.
constexpr std::array<std::string_view, 12> kBinopTexts{"+",  "*",  "-",  "/", "or", "and",
                                                       "==", ">=", "<=", ">", "<",  "!="};
constexpr std::array<std::string_view, 2> kUnaryopTexts{"not", "-"};

std::string_view binopText(Binop op) { return kBinopTexts.at(static_cast<std::size_t>(op)); }
std::string_view unaryopText(Unaryop op) { return kUnaryopTexts.at(static_cast<std::size_t>(op)); }

void appendJType(std::string& out, const JType& type);
void appendExpr(std::string& out, const Expr& expr);
void appendStmt(std::string& out, const Stmt& stmt);

void appendJTypes(std::string& out, const std::vector<JType>& types) {
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (i != 0) {
      out += ',';
    }
    appendJType(out, types[i]);
  }
}

void appendJType(std::string& out, const JType& type) {
  struct Visitor {
    std::string& out;
    void operator()(const JInt&) const { out += "integer"; }
    void operator()(const JReal&) const { out += "real"; }
    void operator()(const JString&) const { out += "string"; }
    void operator()(const JBool&) const { out += "boolean"; }
    void operator()(const JCode&) const { out += "code"; }
    void operator()(const JCustom& t) const { out += t.name; }
    void operator()(const TypeVar& t) const { out += t.name; }
    void operator()(const ParamType& t) const {
      out += t.name;
      out += '<';
      appendJTypes(out, t.args);
      out += '>';
    }
  };
  std::visit(Visitor{out}, type.node());
}

// The arguments of a call, between parentheses.
void appendArgs(std::string& out, const std::vector<Expr>& args) {
  out += '(';
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i != 0) {
      out += ',';
    }
    appendExpr(out, args[i]);
  }
  out += ')';
}

void appendExpr(std::string& out, const Expr& expr) {
  struct Visitor {
    std::string& out;
    void operator()(const EInt& e) const { out += e.value.get_str(); }
    void operator()(const EReal& e) const { out += formatReal(e.value); }
    void operator()(const EString& e) const {
      out += '"';
      out += e.text;
      out += '"';
    }
    void operator()(const EBool& e) const { out += e.value ? "true" : "false"; }
    void operator()(const ENull&) const { out += "null"; }
    void operator()(const EVar& e) const { out += e.name; }
    void operator()(const ECode& e) const {
      out += "function ";
      out += e.function;
    }
    void operator()(const EArray& e) const {
      out += e.array;
      out += '[';
      appendExpr(out, e.index);
      out += ']';
    }
    void operator()(const EBin& e) const {
      out += '(';
      appendExpr(out, e.left);
      out += ' ';
      out += binopText(e.op);
      out += ' ';
      appendExpr(out, e.right);
      out += ')';
    }
    void operator()(const EUnary& e) const {
      out += unaryopText(e.op);
      out += ' ';
      appendExpr(out, e.operand);
    }
    void operator()(const ECall& e) const {
      appendJType(out, e.callee);
      appendArgs(out, e.args);
    }
    void operator()(const EMethod& e) const {
      appendJType(out, e.receiver);
      out += '.';
      out += e.method;
      appendArgs(out, e.args);
    }
  };
  std::visit(Visitor{out}, expr.node());
}

void appendBlock(std::string& out, const std::vector<Stmt>& block) {
  for (const auto& stmt : block) {
    out += '\t';
    appendStmt(out, stmt);
  }
}

void appendElseif(std::string& out, const ElseifBranch& branch) {
  out += "elseif ";
  appendExpr(out, branch.first);
  out += " then\n";
  appendBlock(out, branch.second);
}

// " = VALUE" when there is a value.
void appendInit(std::string& out, const std::optional<Expr>& init) {
  if (!init) {
    return;
  }
  out += " = ";
  appendExpr(out, *init);
}

void appendStmt(std::string& out, const Stmt& stmt) {
  struct Visitor {
    std::string& out;
    void operator()(const Local& s) const {
      out += "local ";
      appendJType(out, s.type);
      out += ' ';
      out += s.name;
      appendInit(out, s.init);
      out += '\n';
    }
    void operator()(const LocalArray& s) const {
      out += "local ";
      appendJType(out, s.type);
      out += " array ";
      out += s.name;
      out += '\n';
    }
    void operator()(const If& s) const {
      out += "if ";
      appendExpr(out, s.cond);
      out += " then\n";
      appendBlock(out, s.then);
      for (const auto& branch : s.elseifs) {
        appendElseif(out, branch);
      }
      out += "else\n";
      appendBlock(out, s.otherwise);
      out += "endif\n";
    }
    void operator()(const Loop& s) const {
      out += "loop\n";
      appendBlock(out, s.body);
      out += "endloop\n";
    }
    void operator()(const Exitwhen& s) const {
      out += "exitwhen ";
      appendExpr(out, s.cond);
      out += '\n';
    }
    void operator()(const Return& s) const {
      out += "return";
      if (s.value) {
        out += ' ';
        appendExpr(out, *s.value);
      }
      out += '\n';
    }
    void operator()(const Set& s) const {
      out += "set ";
      out += s.target;
      out += " = ";
      appendExpr(out, s.value);
      out += '\n';
    }
    // The language's array assignment; no stage builds one, but the text reads back as one.
    void operator()(const SetArray& s) const {
      out += "set ";
      out += s.array;
      out += '[';
      appendExpr(out, s.index);
      out += "] = ";
      appendExpr(out, s.value);
      out += '\n';
    }
    void operator()(const Call& s) const {
      out += "call ";
      out += s.function;
      appendArgs(out, s.args);
      out += '\n';
    }
  };
  std::visit(Visitor{out}, stmt.node());
}

void appendParams(std::string& out, const std::vector<TypedName>& params) {
  if (params.empty()) {
    out += "nothing";
    return;
  }
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (i != 0) {
      out += ", ";
    }
    appendJType(out, params[i].first);
    out += ' ';
    out += params[i].second;
  }
}

// " takes PARAMS returns TYPE|nothing" and the end of the line.
void appendSignature(std::string& out, const std::vector<TypedName>& params,
                     const std::optional<JType>& returns) {
  out += " takes ";
  appendParams(out, params);
  out += " returns ";
  if (returns) {
    appendJType(out, *returns);
  } else {
    out += "nothing";
  }
  out += '\n';
}

void appendConst(std::string& out, Const constness) {
  if (constness == Const::Constant) {
    out += "constant ";
  }
}

void appendGlob(std::string& out, const Glob& glob) {
  struct Visitor {
    std::string& out;
    void operator()(const Global& g) const {
      appendConst(out, g.constness);
      appendJType(out, g.type);
      out += ' ';
      out += g.name;
      appendInit(out, g.init);
      out += '\n';
    }
    void operator()(const GlobalArray& g) const {
      appendJType(out, g.type);
      out += " array ";
      out += g.name;
      out += '\n';
    }
  };
  std::visit(Visitor{out}, glob.node());
}

struct TopVisitor {
  std::string& out;
  void operator()(const Function& f) const {
    out += "function ";
    appendJType(out, f.name);
    appendSignature(out, f.params, f.returns);
    appendBlock(out, f.body);
    out += "endfunction\n";
  }
  void operator()(const Type& t) const {
    out += "type ";
    out += t.name;
    out += " extends ";
    appendJType(out, t.parent);
    out += '\n';
  }
  void operator()(const Globals& g) const {
    out += "globals\n";
    for (const auto& decl : g.decls) {
      appendGlob(out, decl);
    }
    out += "endglobals\n";
  }
  void operator()(const Native& n) const {
    appendConst(out, n.constness);
    out += "native ";
    out += n.name;
    appendSignature(out, n.params, n.returns);
  }
  void operator()(const Struct& s) const {
    out += "struct ";
    appendJType(out, s.name);
    out += '\n';
    for (const auto& [type, name] : s.members) {
      out += '\t';
      appendJType(out, type);
      out += ' ';
      out += name;
      out += '\n';
    }
    out += "endstruct\n";
  }
};

}  // namespace

void appendTop(std::string& out, const Topstmt& top) { std::visit(TopVisitor{out}, top.node()); }

std::string showTop(const Topstmt& top) {
  std::string out;
  appendTop(out, top);
  return out;
}

std::string showStmt(const Stmt& stmt) {
  std::string out;
  appendStmt(out, stmt);
  return out;
}

std::string showBlock(const std::vector<Stmt>& block) {
  std::string out;
  appendBlock(out, block);
  return out;
}

std::string showElseif(const ElseifBranch& branch) {
  std::string out;
  appendElseif(out, branch);
  return out;
}

std::string showExpr(const Expr& expr) {
  std::string out;
  appendExpr(out, expr);
  return out;
}

std::string showBinop(Binop op) { return std::string(binopText(op)); }

std::string showUnaryop(Unaryop op) { return std::string(unaryopText(op)); }

std::string showJType(const JType& type) {
  std::string out;
  appendJType(out, type);
  return out;
}

std::string showParams(const std::vector<TypedName>& params) {
  std::string out;
  appendParams(out, params);
  return out;
}

}  // namespace velmo
