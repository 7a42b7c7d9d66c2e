#include "syntax/type_order.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string_view>
#include <tuple>

namespace velmo {

std::strong_ordering compareNames(std::string_view a, std::string_view b) {
  // The character traits of char compare as unsigned char, a proper prefix first.
  return a.compare(b) <=> 0;
}

namespace {

std::strong_ordering compareWith(JType a, JType b, const TypeRanks* ranks);

std::strong_ordering compareLists(List<JType> a, List<JType> b, const TypeRanks* ranks) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (const auto order = compareWith(a[i], b[i], ranks); std::is_neq(order)) {
      return order;
    }
  }
  return a.size() <=> b.size();
}

// The order of types, read off `ranks` where it has placed two types together (no ranks: none).
std::strong_ordering compareWith(JType a, JType b, const TypeRanks* ranks) {
  // Equal types of one table are one node, and instances share their argument types: one node
  // answers at once, whatever its size.
  if (a.sameNode(b)) {
    return std::strong_ordering::equal;
  }
  if (std::strong_ordering order = std::strong_ordering::equal;
      ranks != nullptr && ranks->placedTogether(a, b, order)) {
    return order;
  }
  if (a.index() != b.index()) {
    return a.index() <=> b.index();
  }
  // Names of one table are held once each: the same address is the same name.
  if (const auto* custom = a.getIf<JCustom>()) {
    const std::string_view other = b.as<JCustom>().name;
    return custom->name.data() == other.data() ? std::strong_ordering::equal
                                               : compareNames(custom->name, other);
  }
  if (const auto* var = a.getIf<TypeVar>()) {
    return static_cast<unsigned char>(var->name) <=>
           static_cast<unsigned char>(b.as<TypeVar>().name);
  }
  if (const auto* param = a.getIf<ParamType>()) {
    const ParamType& other = b.as<ParamType>();
    if (param->name.data() != other.name.data()) {
      if (const auto order = compareNames(param->name, other.name); std::is_neq(order)) {
        return order;
      }
    }
    return compareLists(param->args, other.args, ranks);
  }
  return std::strong_ordering::equal;  // the same alternative without fields
}

}  // namespace

std::strong_ordering compareJTypes(List<JType> a, List<JType> b) {
  return compareLists(a, b, nullptr);
}

std::strong_ordering compareJType(JType a, JType b) { return compareWith(a, b, nullptr); }

std::strong_ordering compareJType(JType a, JType b, const TypeRanks& ranks) {
  return compareWith(a, b, &ranks);
}

bool equalJType(JType a, JType b) { return std::is_eq(compareJType(a, b)); }

std::uint32_t TypeRanks::latestPlace(JType type) const {
  const std::uint32_t id = type.id();
  if (id >= ranks_.size() || rounds_ == 0 || ranks_[id].round != rounds_) {
    return kUnplaced;
  }
  return ranks_[id].place + 1;
}

bool TypeRanks::sortByArgumentPlaces(std::vector<JType>& types) const {
  // The requests of one pass are mostly of this form: instances of a few templates for
  // arguments that the pass before made. Types of one name are then in the order of the places
  // of their arguments, a missing one (0) first as a shorter list is less, and distinct types
  // differ in them: a sort of three numbers a type orders them all.
  constexpr std::size_t kFewNames = 16;
  struct Placed {
    std::uint32_t name;  // the name's number, then its rank among the names
    std::uint32_t first;
    std::uint32_t second;
    JType type;
  };
  std::vector<std::string_view> names;  // each distinct name once
  std::vector<Placed> placed;
  placed.reserve(types.size());
  for (const JType type : types) {
    const auto* param = type.getIf<ParamType>();
    if (param == nullptr || param->args.size() > 2) {
      return false;
    }
    const std::uint32_t first = param->args.empty() ? 0 : latestPlace(param->args[0]);
    const std::uint32_t second = param->args.size() < 2 ? 0 : latestPlace(param->args[1]);
    if (first == kUnplaced || second == kUnplaced) {
      return false;
    }
    // Names of one table are held once each: the same address is the same name.
    const auto held = std::find_if(names.begin(), names.end(), [&](std::string_view name) {
      return name.data() == param->name.data();
    });
    const auto name = static_cast<std::uint32_t>(held - names.begin());
    if (held == names.end()) {
      if (names.size() == kFewNames) {
        return false;
      }
      names.push_back(param->name);
    }
    placed.push_back(Placed{name, first, second, type});
  }
  std::vector<std::uint32_t> byName(names.size());
  std::iota(byName.begin(), byName.end(), 0);
  std::sort(byName.begin(), byName.end(), [&](std::uint32_t a, std::uint32_t b) {
    return std::is_lt(compareNames(names[a], names[b]));
  });
  std::vector<std::uint32_t> rank(names.size());
  for (std::uint32_t i = 0; i < byName.size(); ++i) {
    rank[byName[i]] = i;
  }
  for (Placed& p : placed) {
    p.name = rank[p.name];
  }
  std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return std::tie(a.name, a.first, a.second) < std::tie(b.name, b.first, b.second);
  });
  for (std::size_t i = 0; i < types.size(); ++i) {
    types[i] = placed[i].type;
  }
  return true;
}

void TypeRanks::sort(std::vector<JType>& types) const {
  if (sortByArgumentPlaces(types)) {
    return;
  }
  // Sorting by a few numbers taken from each type, instead of walking two types for every
  // comparison, keeps the sort in the cache. The numbers agree with the order of types and
  // decide most comparisons; a tie is settled by comparing the types themselves.
  struct Keyed {
    std::uint64_t head;   // the alternative, then the name's first seven bytes or the variable
    const char* name;     // where a name is held (the same for equal names of one table)
    std::uint32_t self;   // the latest places of the type itself and of its first two
    std::uint32_t first;  // arguments, 0 for no argument
    std::uint32_t second;
    JType type;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(types.size());
  for (const JType type : types) {
    Keyed k{static_cast<std::uint64_t>(type.index()) << 56, nullptr, latestPlace(type), 0, 0, type};
    std::string_view name;
    if (const auto* custom = type.getIf<JCustom>()) {
      name = custom->name;
    } else if (const auto* param = type.getIf<ParamType>()) {
      name = param->name;
      k.first = param->args.empty() ? 0 : latestPlace(param->args[0]);
      k.second = param->args.size() < 2 ? 0 : latestPlace(param->args[1]);
    } else if (const auto* var = type.getIf<TypeVar>()) {
      k.head |= std::uint64_t{static_cast<unsigned char>(var->name)} << 48;
    }
    // Big-endian and padded with zeros: a name that is a proper prefix comes first, as in the
    // order of names (ties between names longer than the key are settled in full).
    for (std::size_t i = 0; i < 7 && i < name.size(); ++i) {
      k.head |= std::uint64_t{static_cast<unsigned char>(name[i])} << (48 - 8 * i);
    }
    k.name = name.data();
    keyed.push_back(k);
  }
  constexpr std::uint64_t kParamHead = std::uint64_t{JType::kIndexOf<ParamType>} << 56;
  const auto less = [this](const Keyed& a, const Keyed& b) {
    if (a.self != kUnplaced && b.self != kUnplaced) {
      return a.self < b.self;  // placed together last time: their places tell
    }
    if (a.head != b.head) {
      return a.head < b.head;
    }
    const auto full = [&] { return std::is_lt(compareJType(a.type, b.type, *this)); };
    if (a.name != b.name) {
      return full();  // names that agree in the key only
    }
    if ((a.head & (std::uint64_t{0xFF} << 56)) != kParamHead) {
      return false;  // the same named type, variable or keyword type
    }
    // The same name: the arguments decide, a missing one (0) first as a shorter list is less.
    if (a.first == kUnplaced || b.first == kUnplaced) {
      return full();
    }
    if (a.first != b.first) {
      return a.first < b.first;
    }
    if (a.first == 0) {
      return false;  // both without arguments
    }
    if (a.second == kUnplaced || b.second == kUnplaced) {
      return full();
    }
    if (a.second != b.second) {
      return a.second < b.second;
    }
    // The first two arguments agree (or the lists end at the second): the rest decide.
    return a.second != 0 && full();
  };
  // The types placed last time are in the order of their places; the others are sorted apart
  // and merged in, so that ranking a round's types again with a few new ones among them costs
  // little beyond a sort of numbers.
  const auto unplaced = std::partition(keyed.begin(), keyed.end(),
                                       [](const Keyed& k) { return k.self != kUnplaced; });
  std::sort(keyed.begin(), unplaced,
            [](const Keyed& a, const Keyed& b) { return a.self < b.self; });
  std::sort(unplaced, keyed.end(), less);
  std::inplace_merge(keyed.begin(), unplaced, keyed.end(), less);
  for (std::size_t i = 0; i < types.size(); ++i) {
    types[i] = keyed[i].type;
  }
}

void TypeRanks::rankTogether(std::vector<JType>& types) {
  sort(types);
  ++rounds_;
  for (std::uint32_t place = 0; place < types.size(); ++place) {
    const std::uint32_t id = types[place].id();
    if (ranks_.size() <= id) {
      ranks_.resize(id + 1 + ranks_.size() / 2);
    }
    ranks_[id] = Rank{rounds_, place};
  }
}

}  // namespace velmo
