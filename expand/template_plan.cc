#include "expand/template_plan.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <utility>

#include "expand/rename.h"
#include "syntax/fatal_error.h"
#include "syntax/printer.h"
#include "syntax/traversal.h"

namespace velmo {
namespace {

// Writes the types of a template as its instances write them, with a gap wherever a type
// variable stands: a concrete type by its plain name, a type that holds a variable by the
// plain name it gets once the variables are replaced.
class GapTypes final : public TypeWriter {
 public:
  explicit GapTypes(std::vector<std::pair<std::size_t, char>>& gaps) : gaps_(gaps) {}

  void write(TextBuffer& out, JType type) override {
    if (type.concrete()) {
      appendPlainName(out, type);
    } else if (const auto* var = type.getIf<TypeVar>()) {
      gaps_.emplace_back(out.size(), var->name);
    } else {
      const ParamType& param = type.as<ParamType>();
      out += param.name;
      out += '_';
      for (std::size_t i = 0; i < param.args.size(); ++i) {
        if (i != 0) {
          out += '_';
        }
        write(out, param.args[i]);
      }
    }
  }

 private:
  std::vector<std::pair<std::size_t, char>>& gaps_;
};

// The uses of one kind, each distinct type once, in the order first met.
class Sites {
 public:
  void add(JType type) {
    if (seen_.insert(type.id()).second) {
      types_.push_back(type);
    }
  }
  std::vector<JType> take() { return std::move(types_); }

 private:
  std::unordered_set<std::uint32_t> seen_;
  std::vector<JType> types_;
};

}  // namespace

TemplatePlan::TemplatePlan(Topstmt decl, const TemplateHead& head) : head_(head) {
  Sites calls;
  Sites locals;
  forEachNode<Expr>(decl, [&](Expr expr) {
    if (const auto* call = expr.getIf<ECall>(); call != nullptr && !call->callee.concrete()) {
      calls.add(call->callee);
    }
  });
  forEachNode<Stmt>(decl, [&](Stmt stmt) {
    if (const auto* local = stmt.getIf<Local>(); local != nullptr && !local->type.concrete()) {
      locals.add(local->type);
    }
  });
  callSites_ = calls.take();
  localSites_ = locals.take();
  forEachNode<JType>(decl, [&](JType type) {
    const auto* var = type.getIf<TypeVar>();
    if (var != nullptr && std::find(vars_.begin(), vars_.end(), var->name) == vars_.end()) {
      vars_.push_back(var->name);
    }
  });

  std::vector<std::pair<std::size_t, char>> gaps;
  GapTypes types(gaps);
  Printer printer(types);
  printer.top(text_, decl);
  for (const auto& gap : gaps) {
    const char var = gap.second;
    // Every variable in a gap is one of the template's, whose place among them the gap keeps.
    const auto place =
        static_cast<std::size_t>(std::find(vars_.begin(), vars_.end(), var) - vars_.begin());
    gaps_.push_back(Gap{gap.first, place});
    auto count = std::find_if(gapsPerVar_.begin(), gapsPerVar_.end(),
                              [&](const auto& entry) { return entry.first == var; });
    if (count == gapsPerVar_.end()) {
      count = gapsPerVar_.insert(gapsPerVar_.end(), {var, 0});
    }
    ++count->second;
  }
}

void TemplatePlan::bind(List<JType> args, TypeBindings& bindings) const {
  bindTypeVars(head_.params, args, bindings);
  for (const char var : vars_) {
    if (!bindings.contains(var)) {
      throw FatalError(unboundMessage(head_.kind));
    }
  }
}

void TemplatePlan::addRequests(const TypeBindings& bindings, TypeTable& types,
                               std::vector<JType>& calls, std::vector<JType>& locals) const {
  // Every type of an instance is concrete, so a use asks for an instance exactly when it is a
  // parameterised type once substituted.
  for (const JType site : callSites_) {
    if (const JType use = substitute(types, site, bindings, head_.kind); use.is<ParamType>()) {
      calls.push_back(use);
    }
  }
  for (const JType site : localSites_) {
    if (const JType use = substitute(types, site, bindings, head_.kind); use.is<ParamType>()) {
      locals.push_back(use);
    }
  }
}

void TemplatePlan::print(TextBuffer& out, const TypeBindings& bindings) {
  // The plain name of each variable's type once, then the text with the gaps filled.
  names_.clear();
  spans_.clear();
  for (const char var : vars_) {
    const std::size_t start = names_.size();
    appendPlainName(names_, *bindings.find(var));
    spans_.emplace_back(start, names_.size() - start);
  }
  const char* const text = text_.view().data();
  const char* const filled = names_.view().data();
  std::size_t done = 0;
  for (const Gap& gap : gaps_) {
    out.append(text + done, gap.offset - done);
    const auto [start, size] = spans_[gap.var];
    out.append(filled + start, size);
    done = gap.offset;
  }
  out.append(text + done, text_.size() - done);
}

}  // namespace velmo
