#include "app/mangle.h"

#include <memory_resource>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "syntax/printer.h"
#include "syntax/traversal.h"

namespace velmo {
namespace {

// Renames whole types. Every memo is keyed by nodes of the program being renamed, which
// outlives the renaming, and each distinct node is looked at once.
class Renaming {
 public:
  JType operator()(const JType& type) {
    const auto* param = type.getIf<ParamType>();
    if (param == nullptr) {
      return type;
    }
    if (const auto done = renamed_.find(type.identity()); done != renamed_.end()) {
      return done->second;
    }
    JType result;
    if (isConcrete(type)) {
      std::string name;
      appendPlainName(name, type);
      result = JCustom{std::move(name)};
    } else {
      std::vector<JType> args;
      args.reserve(param->args.size());
      bool changed = false;
      for (const JType& arg : param->args) {
        args.push_back((*this)(arg));
        changed = changed || !args.back().sameNode(arg);
      }
      result = changed ? JType(ParamType{param->name, std::move(args)}) : type;
    }
    renamed_.emplace(type.identity(), result);
    return result;
  }

 private:
  bool isConcrete(const JType& type) {
    if (type.is<TypeVar>()) {
      return false;
    }
    const auto* param = type.getIf<ParamType>();
    if (param == nullptr) {
      return true;
    }
    if (const auto known = concrete_.find(type.identity()); known != concrete_.end()) {
      return known->second;
    }
    bool concrete = true;
    for (const JType& arg : param->args) {
      concrete = concrete && isConcrete(arg);
    }
    concrete_.emplace(type.identity(), concrete);
    return concrete;
  }

  // The plain name of the concrete type `type`, appended in place so that a deep type costs
  // its length once. A part that already has its plain name is copied from there.
  void appendPlainName(std::string& out, const JType& type) {
    const auto* param = type.getIf<ParamType>();
    if (param == nullptr) {
      out += showJType(type);
      return;
    }
    if (const auto done = renamed_.find(type.identity()); done != renamed_.end()) {
      out += done->second.getIf<JCustom>()->name;
      return;
    }
    out += param->name;
    out += '_';
    for (std::size_t i = 0; i < param->args.size(); ++i) {
      if (i > 0) {
        out += '_';
      }
      appendPlainName(out, param->args[i]);
    }
  }

  // The memos only grow; their memory is given back as a whole.
  std::pmr::monotonic_buffer_resource pool_;
  std::pmr::unordered_map<const void*, bool> concrete_{&pool_};
  std::pmr::unordered_map<const void*, JType> renamed_{&pool_};
};

}  // namespace

Program mangleTypes(const Program& program) {
  Renaming renaming;
  return transformOutermost<JType>(renaming, program);
}

bool notGeneric(const Topstmt& decl) {
  if (const auto* function = decl.getIf<Function>()) {
    return !function->name.is<ParamType>();
  }
  if (const auto* structure = decl.getIf<Struct>()) {
    return !structure->name.is<ParamType>();
  }
  return true;
}

}  // namespace velmo
