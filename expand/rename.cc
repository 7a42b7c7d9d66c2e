#include "expand/rename.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "syntax/traversal.h"

namespace velmo {

void appendPlainName(TextBuffer& out, JType type) {
  const auto* param = type.getIf<ParamType>();
  if (param == nullptr) {
    appendJType(out, type);
    return;
  }
  out += param->name;
  out += '_';
  for (std::size_t i = 0; i < param->args.size(); ++i) {
    if (i != 0) {
      out += '_';
    }
    appendPlainName(out, param->args[i]);
  }
}

void appendRenamed(TextBuffer& out, JType type) {
  const auto* param = type.getIf<ParamType>();
  if (param == nullptr) {
    appendJType(out, type);
  } else if (type.concrete()) {
    appendPlainName(out, type);
  } else {
    out += param->name;
    out += '<';
    for (std::size_t i = 0; i < param->args.size(); ++i) {
      if (i != 0) {
        out += ',';
      }
      appendRenamed(out, param->args[i]);
    }
    out += '>';
  }
}

namespace {

// Renames whole types, each distinct type once: a type shared by many places, or by many paths
// through a larger type, is looked at once, so that renaming takes time in proportion to the
// distinct types and not to the paths through them.
class Renaming {
 public:
  explicit Renaming(Tree& tree) : tree_(tree) {}

  JType operator()(JType type) {
    const auto* param = type.getIf<ParamType>();
    if (param == nullptr) {
      return type;
    }
    const std::uint32_t id = type.id();
    if (const auto done = renamed_.find(id); done != renamed_.end()) {
      return done->second;
    }
    JType result = type;
    if (type.concrete()) {
      name_.clear();
      appendPlainName(name_, type);
      result = tree_.make<JCustom>(name_.view());
    } else {
      std::vector<JType> args;
      args.reserve(param->args.size());
      for (const JType arg : param->args) {
        args.push_back((*this)(arg));
      }
      result = tree_.make<ParamType>(param->name, std::span<const JType>(args));
    }
    renamed_.emplace(id, result);
    return result;
  }

 private:
  Tree& tree_;
  TextBuffer name_;
  // By type number: a renaming often looks at a few types of a large table.
  std::unordered_map<std::uint32_t, JType> renamed_;
};

}  // namespace

Program mangleTypes(Tree& tree, Program program) {
  // The innermost types first, as a bottom-up rewrite of every type does: a type's arguments
  // are renamed before the type. Renaming a whole type at once gives the same result.
  Renaming renaming(tree);
  return transformOutermost<JType>(tree, renaming, program);
}

bool notGeneric(Topstmt decl) {
  if (const auto* function = decl.getIf<Function>()) {
    return !function->name.is<ParamType>();
  }
  if (const auto* structure = decl.getIf<Struct>()) {
    return !structure->name.is<ParamType>();
  }
  return true;
}

}  // namespace velmo
