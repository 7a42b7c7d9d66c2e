#include "syntax/type_table.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace velmo {
namespace {

constexpr std::size_t kFirstSlots = 1024;

// Spreads every bit of `x` over all bits of the result, so that the low bits that pick a slot
// depend on the whole key.
std::size_t mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  return static_cast<std::size_t>(x);
}

std::size_t nameHash(std::string_view name) { return std::hash<std::string_view>{}(name); }

// Names are the table's own, so a name's address stands for it. The types made one after the
// other while instances are made differ mostly in their first argument, whose number grows by
// one from type to type: its lowest bits go into the hash as they are, so that such types sit
// in neighbouring chains, where a hash spread out over the whole table would touch a far place of
// a large table for every type. The rest of the key is spread out, so that the families of
// types (List<...>, Pair<...,integer>) do not fall on the same chains.
std::size_t paramHash(std::string_view name, List<JType> args) {
  constexpr std::size_t kLocal = 4095;
  std::uint64_t key = reinterpret_cast<std::uintptr_t>(name.data()) ^ (args.size() << 48);
  std::size_t near = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::uint64_t id = args[i].id();
    if (i == 0) {
      near = id & kLocal;
      key = (key ^ (id >> 12)) * 0x9e3779b97f4a7c15ULL;
    } else {
      key = (key ^ id) * 0x100000001b3ULL;
    }
  }
  return (mix(key) & ~kLocal) | near;
}

}  // namespace

TypeTable::TypeTable()
    : chains_(kFirstSlots, Chain{0, 0}),
      nodes_{&type_constants::kInteger, &type_constants::kReal, &type_constants::kString,
             &type_constants::kBoolean, &type_constants::kCode},
      rest_(5, Chain{0, 0}) {}

template <class Same>
std::uint32_t TypeTable::find(std::size_t hash, Same same) const {
  const auto low = static_cast<std::uint32_t>(hash);
  for (const Chain* at = &chains_[hash & (chains_.size() - 1)]; at->first != 0;
       at = &rest_[at->first]) {
    if (at->hash == low && same(nodes_[at->first])) {
      return at->first;
    }
  }
  return 0;
}

void TypeTable::index(std::size_t hash, const TypeNode* node) {
  const std::uint32_t id = node->id;
  Chain& chain = chains_[hash & (chains_.size() - 1)];
  nodes_.push_back(node);
  rest_.push_back(chain);
  chain = Chain{id, static_cast<std::uint32_t>(hash)};
  if (nodes_.size() > chains_.size()) {
    split();
  }
}

void TypeTable::split() {
  // Only the low bits of each hash are kept, which is all the new mask reads.
  const std::size_t half = chains_.size();
  chains_.resize(half * 2, Chain{0, 0});
  for (std::size_t slot = 0; slot < half; ++slot) {
    Chain at = chains_[slot];
    std::array<Chain*, 2> ends{&chains_[slot], &chains_[slot + half]};
    while (at.first != 0) {
      const Chain rest = rest_[at.first];
      Chain*& end = ends[(at.hash & half) != 0];
      *end = at;
      end = &rest_[at.first];
      at = rest;
    }
    *ends[0] = Chain{0, 0};
    *ends[1] = Chain{0, 0};
  }
}

JType TypeTable::custom(std::string_view text) {
  const std::size_t hash = nameHash(text);
  const JCustom*& recent = recentNames_[hash % recentNames_.size()];
  if (recent != nullptr && recent->name == text) {
    return recent;
  }
  const std::uint32_t found = find(hash, [&](const TypeNode* node) {
    return node->kind == JType::kIndexOf<JCustom> &&
           static_cast<const JCustom*>(node)->name == text;
  });
  if (found != 0) {
    recent = static_cast<const JCustom*>(nodes_[found]);
    return recent;
  }
  // The empty name is held in a byte of its own, so that no held name has a null address.
  char* place = static_cast<char*>(arena_.allocate(text.size() + 1, 1));
  if (!text.empty()) {
    std::memcpy(place, text.data(), text.size());
  }
  const JCustom* node = arena_.make<JCustom>(TypeNode{{JType::kIndexOf<JCustom>}, true, next_++},
                                             std::string_view(place, text.size()));
  index(hash, node);
  recent = node;
  return node;
}

JType TypeTable::var(char name) {
  const TypeVar*& node = vars_[static_cast<unsigned char>(name)];
  if (node == nullptr) {
    node = arena_.make<TypeVar>(TypeNode{{JType::kIndexOf<TypeVar>}, false, next_++}, name);
    nodes_.push_back(node);  // looked up by its character, never by hash
    rest_.push_back(Chain{0, 0});
  }
  return node;
}

JType TypeTable::param(std::string_view text, List<JType> args) {
  return paramOfHeld(name(text), args);
}

JType TypeTable::paramLike(JType like, List<JType> args) {
  return paramOfHeld(like.as<ParamType>().name, args);
}

JType TypeTable::paramOfHeld(std::string_view held, List<JType> args) {
  const std::size_t hash = paramHash(held, args);
  const std::uint32_t found = find(hash, [&](const TypeNode* node) {
    if (node->kind != JType::kIndexOf<ParamType>) {
      return false;
    }
    const auto* p = static_cast<const ParamType*>(node);
    return p->name.data() == held.data() &&
           std::equal(p->args.begin(), p->args.end(), args.begin(), args.end(),
                      [](JType a, JType b) { return a.sameNode(b); });
  });
  if (found != 0) {
    return static_cast<const ParamType*>(nodes_[found]);
  }
  const bool concrete = std::all_of(args.begin(), args.end(), [](JType a) { return a.concrete(); });
  const ParamType* node = arena_.make<ParamType>(
      TypeNode{{JType::kIndexOf<ParamType>}, concrete, next_++}, held, arena_.copy(args));
  index(hash, node);
  return node;
}

}  // namespace velmo
