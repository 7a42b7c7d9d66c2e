/*
 * Collects one kind of a program's instance requests through `forEachRequest`, then puts them in
 * order and removes repeats; the type list tests rely on each type's own `concrete()` answer.
 */
#include "expand/requests.h"

#include <algorithm>

namespace velmo {
namespace {

std::vector<InstanceKey> requestsOf(Program program, TemplateKind kind) {
  std::vector<InstanceKey> keys;
  forEachRequest(program, [&](TemplateKind found, InstanceKey key) {
    if (found == kind) {
      keys.push_back(key);
    }
  });
  // `std::unique` drops only neighbouring duplicates, so the sort has to come first: make<integer>
  // called in two places leaves one key.
  std::sort(keys.begin(), keys.end(), [](InstanceKey a, InstanceKey b) { return a < b; });
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

}  // namespace

bool isConcrete(List<JType> types) {
  return std::all_of(types.begin(), types.end(), [](JType type) { return type.concrete(); });
}

bool isGeneric(List<JType> types) { return !isConcrete(types); }

std::vector<InstanceKey> calledInstances(Program program) {
  return requestsOf(program, TemplateKind::Function);
}

std::vector<InstanceKey> localInstances(Program program) {
  return requestsOf(program, TemplateKind::Struct);
}

}  // namespace velmo
