#include "expand/expansion.h"

#include <algorithm>
#include <string>
#include <utility>

#include "expand/instantiate.h"
#include "expand/messages.h"
#include "syntax/fatal_error.h"

namespace velmo {
namespace {

constexpr std::size_t kNoTemplate = static_cast<std::size_t>(-1);
// The held text is kept in pieces of about this size, so that it never moves as it grows, each
// a few large pages.
constexpr std::size_t kPieceBytes = std::size_t{4} << 20;
// Instances are printed into a buffer that goes out whenever it holds this much.
constexpr std::size_t kWriteBytes = std::size_t{1} << 16;

std::uint64_t addSaturated(std::uint64_t a, std::uint64_t b) {
  return std::min(a + b, TemplatePlan::kHugeText);  // both at most kHugeText: no wrap
}

}  // namespace

Expansion::Expansion(const ExpansionLimits& limits) : limits_(limits) {}

TextBuffer& Expansion::textPiece() {
  if (pieces_.empty() || pieces_.back().templ != kNoTemplate ||
      pieces_.back().text.size() >= kPieceBytes) {
    // Reserved, not touched: the memory is taken only as the text fills it.
    pieces_.push_back(Piece{TextBuffer(kPieceBytes + kPieceBytes / 4), kNoTemplate});
  }
  return pieces_.back().text;
}

void Expansion::add(Topstmt decl, bool holdsParamType) {
  // Without a parameterised type a declaration asks for nothing, is no template, and renaming
  // leaves it as it is.
  if (holdsParamType) {
    forEachRequest(decl, [&](TemplateKind kind, InstanceKey key) {
      (kind == TemplateKind::Function ? found_.calls : found_.locals).push_back(key.type);
    });
    if (const std::optional<TemplateHead> head = templateHead(decl)) {
      const bool isStruct = head->kind == TemplateKind::Struct;
      (isStruct ? structs_ : functions_)[head->name.data()].push_back(templates_.size());
      pieces_.push_back(Piece{TextBuffer(), templates_.size()});
      templates_.push_back(Template{TemplatePlan(decl, *head), {}});
      return;
    }
  }
  printer_.top(textPiece(), decl);
}

std::vector<JType> Expansion::fresh(const std::vector<JType>& found, std::vector<bool>& done) {
  std::vector<JType> result;
  for (const JType request : found) {
    const std::uint32_t id = request.id();
    if (done.size() <= id) {
      done.resize(id + 1 + done.size() / 2);
    }
    if (!done[id]) {
      done[id] = true;
      result.push_back(request);
    }
  }
  return result;
}

const std::vector<std::size_t>* Expansion::templatesFor(bool isStruct, JType request) const {
  const TemplatesByName& byName = isStruct ? structs_ : functions_;
  const auto found = byName.find(request.as<ParamType>().name.data());
  return found == byName.end() ? nullptr : &found->second;
}

std::uint64_t Expansion::plainLength(JType type) {
  // A named type's plain name is its name: only the others are worth remembering, and most
  // types bound in an instance are named ones.
  if (const auto* custom = type.getIf<JCustom>()) {
    return custom->name.size();
  }
  const std::uint32_t id = type.id();
  if (id < plainLengths_.size() && plainLengths_[id] != 0) {
    return plainLengths_[id];
  }
  std::uint64_t length = 0;
  if (const auto* param = type.getIf<ParamType>()) {
    // name "_" arg "_" arg ...: one "_" for each argument, or the one after the name alone.
    length = param->name.size() + std::max<std::size_t>(param->args.size(), 1);
    for (const JType arg : param->args) {
      length = addSaturated(length, plainLength(arg));
    }
  } else {
    length = showJType(type).size();
  }
  if (plainLengths_.size() <= id) {
    plainLengths_.resize(id + 1 + plainLengths_.size() / 2);
  }
  plainLengths_[id] = length;
  return length;
}

std::uint64_t Expansion::instanceLength(const TemplatePlan& plan) {
  return plan.textLength(bindings_, [this](JType type) { return plainLength(type); });
}

bool Expansion::before(const Place& a, const Place& b) const {
  if (a.isStruct != b.isStruct) {
    return b.isStruct;
  }
  if (const auto order = compareJType(a.request, b.request); std::is_neq(order)) {
    return std::is_lt(order);
  }
  return a.templ < b.templ;
}

void Expansion::makeInstances(Pass& pass, TypeTable& types, Pass& next) {
  // The requests of a pass come in no order; the order matters only for which failure comes
  // first and where the text crosses its bound, which are settled when one happens, and for
  // the order of the output, which is settled once all passes are done.
  std::uint64_t text = instanceText_;
  bool hasFailed = false;
  Place failed{};
  std::string message;
  // Only the requests that meet a template stay in the pass, to be put in order at the end.
  const auto make = [&](bool isStruct, std::vector<JType>& requests) {
    std::size_t kept = 0;
    for (const JType request : requests) {
      const std::vector<std::size_t>* indices = templatesFor(isStruct, request);
      if (indices == nullptr) {
        continue;
      }
      requests[kept++] = request;
      for (const std::size_t index : *indices) {
        const Place place{isStruct, request, index};
        if (hasFailed && before(failed, place)) {
          continue;  // it cannot come first
        }
        const TemplatePlan& plan = templates_[index].plan;
        try {
          plan.bind(request.as<ParamType>().args, bindings_);
        } catch (const FatalError& error) {
          hasFailed = true;
          failed = place;
          message = error.what();
          continue;
        }
        text = addSaturated(text, instanceLength(plan));
        // Once the text is beyond its bound this pass fails: what is left to find is only which
        // failure comes first, and the requests of its instances are never needed.
        if (text <= limits_.maxInstanceText) {
          plan.addRequests(bindings_, types, next.calls, next.locals);
        }
      }
    }
    requests.resize(kept);
  };
  make(false, pass.calls);
  make(true, pass.locals);
  if (hasFailed) {
    // The text of the instances before the failure decides which comes first.
    text = addSaturated(instanceText_, textBefore(pass, failed));
  }
  if (text > limits_.maxInstanceText) {
    throw FatalError(kExpansionTooLarge);
  }
  if (hasFailed) {
    throw FatalError(message);
  }
  instanceText_ = text;
}

std::uint64_t Expansion::textBefore(const Pass& pass, const Place& place) {
  std::uint64_t text = 0;
  for (const bool isStruct : {false, true}) {
    for (const JType request : isStruct ? pass.locals : pass.calls) {
      for (const std::size_t index : *templatesFor(isStruct, request)) {
        if (before(Place{isStruct, request, index}, place)) {
          const TemplatePlan& plan = templates_[index].plan;
          plan.bind(request.as<ParamType>().args, bindings_);
          text = addSaturated(text, instanceLength(plan));
        }
      }
    }
  }
  return text;
}

void Expansion::run(TypeTable& types) {
  Pass pass{fresh(found_.calls, doneFunctions_), fresh(found_.locals, doneStructs_)};
  found_ = Pass{};
  while (!pass.calls.empty() || !pass.locals.empty()) {
    if (passes_.size() == limits_.maxPasses) {
      throw FatalError(kInstantiationDepthExceeded);
    }
    Pass next;
    makeInstances(pass, types, next);
    passes_.push_back(std::move(pass));
    pass = Pass{fresh(next.calls, doneFunctions_), fresh(next.locals, doneStructs_)};
  }
  layOut();
}

void Expansion::layOut() {
  PageArray<std::uint32_t> seen;  // by type number, the last round that took the type
  std::uint32_t round = 0;
  for (Pass& pass : passes_) {
    if (pass.calls.empty() && pass.locals.empty()) {
      continue;
    }
    // The requests of a pass are mostly built from the arguments of the pass before, which
    // are ranked by then: ranking this pass's arguments makes the next pass's sort cheap, and
    // this one's too, since requests differ first in their arguments.
    std::vector<JType> args;
    ++round;
    for (const std::vector<JType>* requests : {&pass.calls, &pass.locals}) {
      for (const JType request : *requests) {
        for (const JType arg : request.as<ParamType>().args) {
          const std::uint32_t id = arg.id();
          if (seen.size() <= id) {
            seen.resize(id + 1 + seen.size() / 2, 0);
          }
          if (seen[id] != round) {
            seen[id] = round;
            args.push_back(arg);
          }
        }
      }
    }
    if (!ranks_.placedLast(args)) {
      ranks_.rankTogether(args);
    }
    for (const bool isStruct : {false, true}) {
      std::vector<JType>& requests = isStruct ? pass.locals : pass.calls;
      ranks_.sort(requests);
      for (const JType request : requests) {
        if (const std::vector<std::size_t>* indices = templatesFor(isStruct, request)) {
          for (const std::size_t index : *indices) {
            templates_[index].instances.push_back(request);
          }
        }
      }
    }
  }
  passes_.clear();
}

void Expansion::write(Output& out) {
  TextBuffer buffer(kWriteBytes + kWriteBytes / 4);
  const auto flush = [&] {
    if (!buffer.empty()) {
      out.write(buffer.view());
      buffer.clear();
    }
  };
  TypeBindings bindings;
  for (const Piece& piece : pieces_) {
    if (piece.templ == kNoTemplate) {
      flush();
      out.write(piece.text.view());
      continue;
    }
    Template& t = templates_[piece.templ];
    for (const JType request : t.instances) {
      t.plan.bind(request.as<ParamType>().args, bindings);
      t.plan.print(buffer, bindings);
      if (buffer.size() >= kWriteBytes) {
        flush();
      }
    }
  }
  flush();
}

}  // namespace velmo
