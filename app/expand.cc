#include "app/expand.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/instantiate.h"
#include "app/mangle.h"
#include "app/template_plan.h"
#include "app/type_table.h"
#include "syntax/fatal_error.h"
#include "syntax/traversal.h"

namespace velmo {
namespace {

using Id = TypeTable::Id;

std::uint64_t addSaturated(std::uint64_t a, std::uint64_t b) {
  return std::min(a + b, TypeTable::kHuge);
}

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const {
    return std::hash<std::string_view>{}(name);
  }
};

// The templates of one kind, by name, each name's in program order.
using TemplatesByName =
    std::unordered_map<std::string, std::vector<std::size_t>, NameHash, std::equal_to<>>;

// The expansion in time proportional to its result.
//
// A pass can find a new request only in an instance that the pass before made: whatever
// else the program asks for was found, and done, by an earlier pass. So each pass looks only
// at those instances, the templates are looked up by name, and the program is laid out once
// at the end. Until then an instance is only its template and its request: whether it can be
// made, how long its text is and what it asks for all follow from the template and the
// bindings, so that a runaway program is stopped before its instances take up any room.
//
// Requests are types of the table (the parameterised type of the use) and a pass takes its
// requests in any order. The order of requests matters only for the order of the instances
// in the program, which is settled when it is laid out, and for which failure of a pass is
// reported, which is settled when one happens.
class Expansion {
 public:
  Expansion(const Program& program, const ExpansionLimits& limits)
      : program_(program), limits_(limits), templateAt_(program.size(), kNone) {
    for (std::size_t i = 0; i < program.size(); ++i) {
      auto head = templateHead(program[i]);
      if (!head) {
        continue;
      }
      const bool isStruct = head->kind == TemplateKind::Struct;
      (isStruct ? structs_ : functions_)[head->name].push_back(templates_.size());
      templateAt_[i] = templates_.size();
      templates_.push_back(Template{isStruct, &program[i], std::move(*head), std::nullopt, {}});
    }
  }

  Program run(const InstanceSet& doneFunctions, const InstanceSet& doneStructs) {
    for (const InstanceKey& key : doneFunctions) {
      markDone(requestOf(key), doneFunctions_);
    }
    for (const InstanceKey& key : doneStructs) {
      markDone(requestOf(key), doneStructs_);
    }
    std::vector<Id> calls;
    std::vector<Id> locals;
    for (const Expr& expr : collectNodes<Expr>(program_)) {
      if (const auto* call = expr.getIf<ECall>()) {
        addUse(call->callee, calls);
      }
    }
    for (const Stmt& stmt : collectNodes<Stmt>(program_)) {
      if (const auto* local = stmt.getIf<Local>()) {
        addUse(local->type, locals);
      }
    }
    Pass pass{fresh(calls, doneFunctions_), fresh(locals, doneStructs_)};
    while (!pass.calls.empty() || !pass.locals.empty()) {
      if (passes_.size() == limits_.maxPasses) {
        throw FatalError("Instantiation depth exceeded");
      }
      const std::vector<Made> made = makeInstances(pass);
      calls.clear();
      locals.clear();
      for (const Made& instance : made) {
        const TemplatePlan& plan = *templates_[instance.index].plan;
        plan.addRequests(plan.bind(table_.args(instance.request), table_), table_, calls, locals);
      }
      passes_.push_back(std::move(pass));
      pass = Pass{fresh(calls, doneFunctions_), fresh(locals, doneStructs_)};
    }
    return layOut();
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  struct Template {
    bool isStruct;
    const Topstmt* decl;
    TemplateHead head;
    std::optional<TemplatePlan> plan;  // read at its first instance
    std::vector<Id> instances;         // their requests, in the order of the program
  };

  // The new requests of one pass, in no particular order.
  struct Pass {
    std::vector<Id> calls;
    std::vector<Id> locals;
  };

  // An instance made by a pass: its template, its request and the length of its text.
  struct Made {
    std::size_t index;
    Id request;
    std::uint64_t text;
  };

  // Where an instance stands in the order in which a pass makes them: function instances
  // before struct instances, each kind by request, and for one request by template.
  struct Place {
    bool isStruct;
    Id request;
    std::size_t index;
  };

  Id requestOf(const InstanceKey& key) {
    std::vector<Id> args;
    for (const JType& arg : key.args) {
      args.push_back(table_.idOf(arg));
    }
    return table_.param(key.name, args);
  }

  void addUse(const JType& type, std::vector<Id>& into) {
    if (!type.is<ParamType>()) {
      return;
    }
    const Id use = table_.idOf(type);
    if (table_.isConcrete(use)) {
      into.push_back(use);
    }
  }

  static bool markDone(Id request, std::vector<bool>& done) {
    if (done.size() <= request) {
      done.resize(request + 1 + done.size() / 2);
    }
    if (done[request]) {
      return false;
    }
    done[request] = true;
    return true;
  }

  // The requests of `found` that are not done yet, each once; they are done from now on.
  static std::vector<Id> fresh(const std::vector<Id>& found, std::vector<bool>& done) {
    std::vector<Id> result;
    for (const Id request : found) {
      if (markDone(request, done)) {
        result.push_back(request);
      }
    }
    return result;
  }

  const std::vector<std::size_t>* templatesFor(bool isStruct, Id request) const {
    const TemplatesByName& byName = isStruct ? structs_ : functions_;
    const auto found = byName.find(table_.name(request));
    return found == byName.end() ? nullptr : &found->second;
  }

  bool before(const Place& a, const Place& b) const {
    if (a.isStruct != b.isStruct) {
      return b.isStruct;
    }
    if (const auto order = table_.compare(a.request, b.request); std::is_neq(order)) {
      return std::is_lt(order);
    }
    return a.index < b.index;
  }

  // Makes the instances of one pass. When one of them fails, or their text goes beyond the
  // bound, the pass stops with the failure that comes first in the order of the pass.
  std::vector<Made> makeInstances(const Pass& pass) {
    std::vector<Made> made;
    std::uint64_t text = instanceText_;
    std::optional<Place> failed;
    std::string message;
    auto make = [&](bool isStruct, const std::vector<Id>& requests) {
      for (const Id request : requests) {
        const auto* indices = templatesFor(isStruct, request);
        if (indices == nullptr) {
          continue;
        }
        for (const std::size_t index : *indices) {
          const Place place{isStruct, request, index};
          if (failed && before(*failed, place)) {
            continue;  // it cannot come first
          }
          Template& t = templates_[index];
          if (!t.plan) {
            t.plan.emplace(*t.decl, t.head, table_);
          }
          try {
            const std::uint64_t length =
                t.plan->textLength(t.plan->bind(table_.args(request), table_), table_);
            made.push_back(Made{index, request, length});
            text = addSaturated(text, length);
          } catch (const FatalError& error) {
            failed = place;
            message = error.what();
          }
        }
      }
    };
    make(false, pass.calls);
    make(true, pass.locals);
    if (failed) {
      // The text of the instances before the failure decides which comes first.
      text = instanceText_;
      for (const Made& m : made) {
        if (before(Place{templates_[m.index].isStruct, m.request, m.index}, *failed)) {
          text = addSaturated(text, m.text);
        }
      }
    }
    if (text > limits_.maxInstanceText) {
      throw FatalError("Expansion too large");
    }
    if (failed) {
      throw FatalError(message);
    }
    instanceText_ = text;
    return made;
  }

  // Each template's instances go before it, pass by pass, within a pass by request.
  Program layOut() {
    for (Pass& pass : passes_) {
      // Ranking the arguments of a pass makes the comparisons of the next pass short: its
      // requests are mostly built on them.
      std::vector<Id> args;
      for (const auto* requests : {&pass.calls, &pass.locals}) {
        for (const Id request : *requests) {
          const auto of = table_.args(request);
          args.insert(args.end(), of.begin(), of.end());
        }
      }
      std::sort(args.begin(), args.end());
      args.erase(std::unique(args.begin(), args.end()), args.end());
      table_.rankTogether(args);
      for (const bool isStruct : {false, true}) {
        std::vector<Id>& requests = isStruct ? pass.locals : pass.calls;
        std::sort(requests.begin(), requests.end(),
                  [&](Id a, Id b) { return std::is_lt(table_.compare(a, b)); });
        for (const Id request : requests) {
          if (const auto* indices = templatesFor(isStruct, request)) {
            for (const std::size_t index : *indices) {
              templates_[index].instances.push_back(request);
            }
          }
        }
      }
    }
    std::size_t count = program_.size();
    for (const Template& t : templates_) {
      count += t.instances.size();
    }
    Program result;
    result.reserve(count);
    for (std::size_t i = 0; i < program_.size(); ++i) {
      if (templateAt_[i] != kNone) {
        const Template& t = templates_[templateAt_[i]];
        for (const Id request : t.instances) {
          result.push_back(
              t.plan->build(*t.decl, t.plan->bind(table_.args(request), table_), table_));
        }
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
  TemplatesByName functions_;
  TemplatesByName structs_;
  std::vector<bool> doneFunctions_;  // by request
  std::vector<bool> doneStructs_;
  std::vector<Pass> passes_;  // every pass that found new requests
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
