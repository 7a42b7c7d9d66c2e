/*
 * Turns syntax-tree values into program text by visiting each node and appending to the caller's
 * buffer. Declarations hand their parts down to statements and statements to expressions, while
 * the types met on the way go to the type writer the printer was given. The expression printer and
 * the binary-chain printer call each other and share one stack of pending operations, which a
 * chain must leave at the height it found. The string-returning functions at the end use a fresh
 * buffer for each call, so nothing carries over between them.
 */
#include "syntax/printer.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace velmo {
namespace {

// The operators' texts, in the order of their declaration.
constexpr std::array<std::string_view, 12> kBinopTexts{"+",  "*",  "-",  "/", "or", "and",
                                                       "==", ">=", "<=", ">", "<",  "!="};
constexpr std::array<std::string_view, 2> kUnaryopTexts{"not", "-"};

// The operator's numeric value is the index into the table, so a new enumerator needs its text at
// the same position and the array's size raised with it.
std::string_view binopText(Binop op) { return kBinopTexts[static_cast<std::size_t>(op)]; }
std::string_view unaryopText(Unaryop op) { return kUnaryopTexts[static_cast<std::size_t>(op)]; }

}  // namespace

// Type arguments recurse into this function and not into a `TypeWriter`, so a writer that calls it
// sees the outermost type only, and the arguments take their source form.
void appendJType(TextBuffer& out, JType type) {
  struct Visitor {
    TextBuffer& out;
    void operator()(const JInt&) const { out += "integer"; }
    void operator()(const JReal&) const { out += "real"; }
    void operator()(const JString&) const { out += "string"; }
    void operator()(const JBool&) const { out += "boolean"; }
    void operator()(const JCode&) const { out += "code"; }
    void operator()(const JCustom& t) const { out += t.name; }
    void operator()(const TypeVar& t) const { out += t.name; }
    void operator()(const ParamType& t) const {
      out += t.name;
      // The brackets are written even without arguments: a `ParamType` named Foo with none gives
      // "Foo<>", which keeps it distinct from a `JCustom` named Foo.
      out += '<';
      for (std::size_t i = 0; i < t.args.size(); ++i) {
        if (i != 0) {
          out += ',';
        }
        appendJType(out, t.args[i]);
      }
      out += '>';
    }
  };
  type.visit(Visitor{out});
}

void SourceTypes::write(TextBuffer& out, JType type) { appendJType(out, type); }

void Printer::args(TextBuffer& out, List<Expr> args) {
  out += '(';
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i != 0) {
      out += ',';
    }
    expr(out, args[i]);
  }
  out += ')';
}

// A chain of binary operations down the left operands, as a long sum makes it, is printed
// without recursing along the chain, so that its length costs no stack.
void Printer::binaryChain(TextBuffer& out, const EBin& top) {
  // Entries below `base` belong to chains still being printed further up the call stack; this call
  // must leave them as they are.
  const std::size_t base = spine_.size();
  const EBin* link = &top;
  while (true) {
    spine_.push_back(link);
    // The walk ends at the first left operand that is not a binary operation. `link` is then the
    // innermost operation, and the outermost one lies at `base`.
    const EBin* next = link->left.getIf<EBin>();
    if (next == nullptr) {
      break;
    }
    link = next;
  }
  // All operations of the chain start at the same leftmost operand, so their parentheses open
  // together. For ((a - b) / c) the spine holds "/" then "-"; this writes "((", the operand adds
  // "a", and the loop, going innermost first, adds " - b)" and " / c)".
  out.append(spine_.size() - base, '(');
  expr(out, link->left);
  // Indexing, not iterating: printing a right operand may grow the spine.
  for (std::size_t i = spine_.size(); i-- > base;) {
    // The reference is to the tree node, not to the vector's slot, so it stays valid when the
    // right operand's own chain makes the spine reallocate.
    const EBin& bin = *spine_[i];
    out += ' ';
    out += binopText(bin.op);
    out += ' ';
    expr(out, bin.right);
    out += ')';
  }
  // Drops this chain's links. If a chain inside the leftmost operand, such as one in a call's
  // arguments, left its links behind, the loop of the outer chain would start at them and print
  // them a second time.
  spine_.resize(base);
}

void Printer::expr(TextBuffer& out, Expr expr) {
  struct Visitor {
    Printer& p;
    TextBuffer& out;
    void operator()(const EInt& e) const { e.value.appendDecimal(out); }
    void operator()(const EReal& e) const { out += p.reals_.text(e.value); }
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
      p.expr(out, e.index);
      out += ']';
    }
    void operator()(const EBin& e) const { p.binaryChain(out, e); }
    void operator()(const EUnary& e) const {
      out += unaryopText(e.op);
      // The blank keeps "not" apart from a name and two minus signs apart from each other:
      // negating a negated 1 gives "- - 1".
      out += ' ';
      p.expr(out, e.operand);
    }
    void operator()(const ECall& e) const {
      // A callee is a type, which lets it carry type arguments, as in push<integer>(l,1).
      p.types_.write(out, e.callee);
      p.args(out, e.args);
    }
    void operator()(const EMethod& e) const {
      p.types_.write(out, e.receiver);
      out += '.';
      out += e.method;
      p.args(out, e.args);
    }
  };
  expr.visit(Visitor{*this, out});
}

void Printer::block(TextBuffer& out, List<Stmt> block) {
  for (const Stmt s : block) {
    // The tab goes before the statement's first line only. Later lines that the statement writes
    // itself, such as "else" or "endloop", start at the margin even in a nested block.
    out += '\t';
    stmt(out, s);
  }
}

void Printer::elseif(TextBuffer& out, const ElseifBranch& branch) {
  out += "elseif ";
  expr(out, branch.first);
  out += " then\n";
  block(out, branch.second);
}

// " = VALUE" when there is a value.
void Printer::init(TextBuffer& out, Optional<Expr> init) {
  if (init.present()) {
    out += " = ";
    expr(out, *init);
  }
}

void Printer::stmt(TextBuffer& out, Stmt stmt) {
  struct Visitor {
    Printer& p;
    TextBuffer& out;
    void operator()(const Local& s) const {
      out += "local ";
      p.types_.write(out, s.type);
      out += ' ';
      out += s.name;
      p.init(out, s.init);
      out += '\n';
    }
    void operator()(const LocalArray& s) const {
      out += "local ";
      p.types_.write(out, s.type);
      out += " array ";
      out += s.name;
      out += '\n';
    }
    void operator()(const If& s) const {
      out += "if ";
      p.expr(out, s.cond);
      out += " then\n";
      p.block(out, s.then);
      for (const ElseifBranch& branch : s.elseifs) {
        p.elseif(out, branch);
      }
      out += "else\n";
      p.block(out, s.otherwise);
      out += "endif\n";
    }
    void operator()(const Loop& s) const {
      out += "loop\n";
      p.block(out, s.body);
      out += "endloop\n";
    }
    void operator()(const Exitwhen& s) const {
      out += "exitwhen ";
      p.expr(out, s.cond);
      out += '\n';
    }
    void operator()(const Return& s) const {
      out += "return";
      // The blank belongs to the value, so a bare return ends right after the keyword.
      if (s.value.present()) {
        out += ' ';
        p.expr(out, *s.value);
      }
      out += '\n';
    }
    void operator()(const Set& s) const {
      out += "set ";
      out += s.target;
      out += " = ";
      p.expr(out, s.value);
      out += '\n';
    }
    // The language's array assignment; no stage builds one, but the text reads back as one.
    void operator()(const SetArray& s) const {
      out += "set ";
      out += s.array;
      out += '[';
      p.expr(out, s.index);
      out += "] = ";
      p.expr(out, s.value);
      out += '\n';
    }
    void operator()(const Call& s) const {
      out += "call ";
      // A call statement's function is a plain name and bypasses the type writer, unlike the
      // callee of a call expression.
      out += s.function;
      p.args(out, s.args);
      out += '\n';
    }
  };
  stmt.visit(Visitor{*this, out});
}

void Printer::params(TextBuffer& out, List<TypedName> params) {
  if (params.empty()) {
    out += "nothing";
    return;
  }
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (i != 0) {
      out += ", ";
    }
    types_.write(out, params[i].first);
    out += ' ';
    out += params[i].second;
  }
}

// " takes PARAMS returns TYPE|nothing" and the end of the line.
void Printer::signature(TextBuffer& out, List<TypedName> params, Optional<JType> returns) {
  out += " takes ";
  // `this->` is needed because the parameter hides the method of the same name.
  this->params(out, params);
  out += " returns ";
  if (returns.present()) {
    types_.write(out, *returns);
  } else {
    out += "nothing";
  }
  out += '\n';
}

namespace {

// Writes its own trailing blank, so callers go straight on with the next word whether or not
// anything was written.
void appendConst(TextBuffer& out, Const constness) {
  if (constness == Const::Constant) {
    out += "constant ";
  }
}

}  // namespace

void Printer::glob(TextBuffer& out, Glob glob) {
  struct Visitor {
    Printer& p;
    TextBuffer& out;
    void operator()(const Global& g) const {
      appendConst(out, g.constness);
      p.types_.write(out, g.type);
      out += ' ';
      out += g.name;
      p.init(out, g.init);
      out += '\n';
    }
    void operator()(const GlobalArray& g) const {
      p.types_.write(out, g.type);
      out += " array ";
      out += g.name;
      out += '\n';
    }
  };
  glob.visit(Visitor{*this, out});
}

void Printer::top(TextBuffer& out, Topstmt top) {
  struct Visitor {
    Printer& p;
    TextBuffer& out;
    void operator()(const Function& f) const {
      out += "function ";
      // The function's name is a type as well, so a generic one shows its type variables, as in
      // push<T>.
      p.types_.write(out, f.name);
      p.signature(out, f.params, f.returns);
      p.block(out, f.body);
      out += "endfunction\n";
    }
    void operator()(const Type& t) const {
      out += "type ";
      // The new name is plain text and is copied directly; only the parent goes through the type
      // writer.
      out += t.name;
      out += " extends ";
      p.types_.write(out, t.parent);
      out += '\n';
    }
    void operator()(const Globals& g) const {
      out += "globals\n";
      for (const Glob decl : g.decls) {
        p.glob(out, decl);
      }
      out += "endglobals\n";
    }
    void operator()(const Native& n) const {
      appendConst(out, n.constness);
      out += "native ";
      out += n.name;
      p.signature(out, n.params, n.returns);
    }
    void operator()(const Struct& s) const {
      out += "struct ";
      p.types_.write(out, s.name);
      out += '\n';
      for (const TypedName& member : s.members) {
        out += '\t';
        p.types_.write(out, member.first);
        out += ' ';
        out += member.second;
        out += '\n';
      }
      out += "endstruct\n";
    }
  };
  top.visit(Visitor{*this, out});
}

namespace {

// Runs `print` with a printer that writes types in their source form, and gives its text.
template <class Print>
std::string printed(Print print) {
  // Declared before the printer, which keeps a reference to it and so must not outlive it.
  SourceTypes types;
  Printer printer(types);
  TextBuffer out;
  print(printer, out);
  return out.str();
}

}  // namespace

std::string showTop(Topstmt top) {
  return printed([&](Printer& p, TextBuffer& out) { p.top(out, top); });
}

std::string showStmt(Stmt stmt) {
  return printed([&](Printer& p, TextBuffer& out) { p.stmt(out, stmt); });
}

std::string showBlock(List<Stmt> block) {
  return printed([&](Printer& p, TextBuffer& out) { p.block(out, block); });
}

std::string showElseif(const ElseifBranch& branch) {
  return printed([&](Printer& p, TextBuffer& out) { p.elseif(out, branch); });
}

std::string showExpr(Expr expr) {
  return printed([&](Printer& p, TextBuffer& out) { p.expr(out, expr); });
}

std::string showBinop(Binop op) { return std::string(binopText(op)); }

std::string showUnaryop(Unaryop op) { return std::string(unaryopText(op)); }

std::string showJType(JType type) {
  TextBuffer out;
  appendJType(out, type);
  return out.str();
}

std::string showParams(List<TypedName> params) {
  return printed([&](Printer& p, TextBuffer& out) { p.params(out, params); });
}

}  // namespace velmo
