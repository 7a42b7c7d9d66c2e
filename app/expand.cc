#include "app/expand.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/instantiate.h"
#include "app/mangle.h"
#include "app/type_table.h"
#include "app/type_walk.h"
#include "syntax/fatal_error.h"
#include "syntax/printer.h"

namespace velmo {
namespace {

// A pass finds new requests only in the instances that the pass before made: whatever else
// the program asks for was found, and done, by an earlier pass. So every pass scans just those
// instances, the templates are looked up by name, and the program is laid out once at the end.
class Expansion {
 public:
  Expansion(const Program& program, const ExpansionLimits& limits)
      : program_(program), limits_(limits), templateAt_(program.size(), kNone) {
    for (std::size_t i = 0; i < program.size(); ++i) {
      auto head = templateHead(program[i]);
      if (!head) continue;
      auto& byName = head->kind == TemplateKind::Function ? functions_ : structs_;
      byName[head->name].push_back(templates_.size());
      templateAt_[i] = templates_.size();
      templates_.push_back(Template{std::move(*head), &program[i], {}, std::nullopt});
    }
  }

  Program run(const InstanceSet& doneFunctions, const InstanceSet& doneStructs) {
    for (const InstanceKey& key : doneFunctions) doneFunctions_.insert(canonical(key));
    for (const InstanceKey& key : doneStructs) doneStructs_.insert(canonical(key));
    Program made;
    const Program* scan = &program_;
    for (std::size_t pass = 1;; ++pass) {
      InstanceSet calls;
      InstanceSet locals;
      collectInstances(*scan, table_, calls, locals);
      const std::vector<InstanceKey> newCalls = newKeys(calls, doneFunctions_);
      const std::vector<InstanceKey> newLocals = newKeys(locals, doneStructs_);
      if (newCalls.empty() && newLocals.empty()) break;
      if (pass > limits_.maxPasses) throw FatalError("Instantiation depth exceeded");
      Program next;
      for (const InstanceKey& key : newCalls) instantiate(functions_, key, next);
      for (const InstanceKey& key : newLocals) instantiate(structs_, key, next);
      made = std::move(next);
      scan = &made;
    }
    return layOut();
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  struct Template {
    TemplateHead head;
    const Topstmt* decl;
    std::vector<Topstmt> instances;  // in the order they were made
    // What the template's text holds besides its types: the same in every instance.
    std::optional<std::uint64_t> textBesidesTypes;
  };

  InstanceKey canonical(const InstanceKey& key) {
    InstanceKey result{key.name, {}};
    for (const JType& arg : key.args) result.args.push_back(table_.canonical(arg));
    return result;
  }

  static std::vector<InstanceKey> newKeys(const InstanceSet& found, InstanceSet& done) {
    std::vector<InstanceKey> fresh;
    for (const InstanceKey& key : found) {
      if (done.insert(key).second) fresh.push_back(key);
    }
    return fresh;
  }

  void instantiate(const std::unordered_map<std::string, std::vector<std::size_t>>& byName,
                   const InstanceKey& key, Program& made) {
    const auto named = byName.find(key.name);
    if (named == byName.end()) return;
    for (const std::size_t index : named->second) {
      Template& t = templates_[index];
      std::uint64_t typeText = 0;
      Topstmt instance = instanceOf(*t.decl, t.head, key.args, table_, typeText);
      instanceText_ = std::min(instanceText_ + textBesidesTypes(t) + typeText, TypeTable::kHuge);
      if (instanceText_ > limits_.maxInstanceText) throw FatalError("Expansion too large");
      t.instances.push_back(instance);
      made.push_back(std::move(instance));
    }
  }

  std::uint64_t textBesidesTypes(Template& t) {
    if (!t.textBesidesTypes) {
      std::uint64_t typeText = 0;
      auto measure = [&](const JType& type) { typeText += showJType(type).size(); };
      forEachType(*t.decl, measure);
      const std::uint64_t text = showTop(*t.decl).size();
      t.textBesidesTypes = text > typeText ? text - typeText : 0;
    }
    return *t.textBesidesTypes;
  }

  Program layOut() const {
    std::size_t count = program_.size();
    for (const Template& t : templates_) count += t.instances.size();
    Program result;
    result.reserve(count);
    for (std::size_t i = 0; i < program_.size(); ++i) {
      if (templateAt_[i] != kNone) {
        const auto& instances = templates_[templateAt_[i]].instances;
        result.insert(result.end(), instances.begin(), instances.end());
      }
      result.push_back(program_[i]);
    }
    return result;
  }

  const Program& program_;
  const ExpansionLimits limits_;
  TypeTable table_;
  std::vector<Template> templates_;
  std::vector<std::size_t> templateAt_;  // by position in the program
  std::unordered_map<std::string, std::vector<std::size_t>> functions_;
  std::unordered_map<std::string, std::vector<std::size_t>> structs_;
  InstanceSet doneFunctions_;
  InstanceSet doneStructs_;
  std::uint64_t instanceText_ = 0;
};

}  // namespace

Program expandGenerics(const InstanceSet& doneFunctions, const InstanceSet& doneStructs,
                       const Program& program, const ExpansionLimits& limits) {
  return Expansion(program, limits).run(doneFunctions, doneStructs);
}

Program transformProgram(const Program& program, const ExpansionLimits& limits) {
  const Program renamed = mangleTypes(expandGenerics({}, {}, program, limits));
  Program result;
  result.reserve(renamed.size());
  std::copy_if(renamed.begin(), renamed.end(), std::back_inserter(result), notGeneric);
  return result;
}

}  // namespace velmo
