/*
 * Stores each distinct type once as a small record whose arguments are numbers of earlier records,
 * and answers questions of length, concreteness and order from these records. Trees enter through
 * `idOf`, names with argument numbers through `param`; both lead to `intern`, which finds an equal
 * record or appends one. Arguments are numbered before the type that holds them, so its facts
 * follow from theirs without a deeper walk. `node` goes the other way and makes trees on request,
 * while `rankTogether` stores places that shorten later calls of `compare`.
 */
#include "app/type_table.h"

#include <algorithm>
#include <functional>

#include "syntax/printer.h"
#include "syntax/type_order.h"

namespace velmo {
namespace {

// These are positions of alternatives in `JType`; `idOf` relies on every index below `kCustom`
// being a built-in type.
constexpr std::uint8_t kCustom = 5;
constexpr std::uint8_t kVar = 6;
constexpr std::uint8_t kParam = 7;

std::uint64_t addSaturated(std::uint64_t a, std::uint64_t b) {
  return std::min(a + b, TypeTable::kHuge);  // both at most kHuge, so the sum cannot wrap
}

}  // namespace

std::size_t TypeTable::ShapeHash::operator()(const Shape& shape) const {
  std::size_t hash = (std::size_t{shape.kind} << 32) ^ shape.name;
  // Hashing the argument numbers is enough, because equal arguments have equal numbers; the cost
  // does not grow with the depth of the type.
  for (const Id arg : shape.args) {
    hash ^= std::hash<Id>{}(arg) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
  }
  return std::hash<std::size_t>{}(hash);
}

bool TypeTable::ShapeEqual::operator()(const Shape& a, const Indexed& b) const {
  // The index stores only numbers and hashes, so the contents are read back from the table that
  // `table` points to.
  const Shape shape = table->shapeOf(b.id);
  return a.kind == shape.kind && a.name == shape.name &&
         std::equal(a.args.begin(), a.args.end(), shape.args.begin(), shape.args.end());
}

TypeTable::TypeTable() : index_(0, ShapeHash{}, ShapeEqual{this}, &pool_) {
  const std::vector<JType> simple = {JInt{}, JReal{}, JString{}, JBool{}, JCode{}};
  for (std::size_t kind = 0; kind < simple.size(); ++kind) {
    // Interned first and in this order, the built-in types get the numbers 0 to 4, equal to their
    // index in `JType`, which `idOf` returns without a lookup.
    const Id id = intern(Shape{static_cast<std::uint8_t>(kind), 0, {}});
    // `intern` leaves the length of these kinds at 0, so it is filled in here.
    types_[id].length = showJType(simple[kind]).size();
  }
  nodes_ = simple;
}

TypeTable::Shape TypeTable::shapeOf(Id id) const {
  const Type& type = types_[id];
  return {type.kind, type.name, args(id)};
}

std::span<const TypeTable::Id> TypeTable::args(Id id) const {
  const Type& type = types_[id];
  return {argStore_.data() + type.firstArg, type.argCount};
}

std::uint32_t TypeTable::nameId(std::string_view name) {
  if (const auto found = nameIds_.find(name); found != nameIds_.end()) {
    return found->second;
  }
  const auto id = static_cast<std::uint32_t>(names_.size());
  names_.emplace_back(name);
  nameIds_.emplace(names_.back(), id);
  return id;
}

TypeTable::Id TypeTable::intern(const Shape& shape) {
  const std::size_t hash = ShapeHash{}(shape);
  if (const auto found = index_.find(shape); found != index_.end()) {
    return found->id;
  }
  Type type{0,
            shape.name,
            static_cast<std::uint32_t>(argStore_.size()),
            static_cast<std::uint32_t>(shape.args.size()),
            shape.kind,
            shape.kind != kVar};
  if (shape.kind == kCustom) {
    type.length = names_[shape.name].size();
  } else if (shape.kind == kVar) {
    type.length = 1;
  } else if (shape.kind == kParam) {
    // Concrete: name "_" arg "_" arg ... (name "_" alone without arguments);
    // otherwise as written: name "<" arg "," arg ... ">".
    std::uint64_t length = names_[shape.name].size();
    for (const Id arg : shape.args) {
      type.concrete = type.concrete && types_[arg].concrete;
      length = addSaturated(length, types_[arg].length);
    }
    // List<integer> gives 4 + 7 + 0 + 1 = 12 for List_integer; Pair<T,integer> holds a variable
    // and gives 4 + 1 + 7 + 1 + 2 = 15, the brackets taking two places.
    const std::uint64_t separators = shape.args.empty() ? 0 : shape.args.size() - 1;
    type.length = addSaturated(length, separators + (type.concrete ? 1 : 2));
  }
  // Arguments that lie in the store itself are copied first: adding to it may move it.
  if (!shape.args.empty() && shape.args.data() >= argStore_.data() &&
      shape.args.data() < argStore_.data() + argStore_.size()) {
    const std::vector<Id> args(shape.args.begin(), shape.args.end());
    argStore_.insert(argStore_.end(), args.begin(), args.end());
  } else {
    argStore_.insert(argStore_.end(), shape.args.begin(), shape.args.end());
  }
  const Id id = static_cast<Id>(types_.size());
  types_.push_back(type);
  // The stored hash is the one `find` computes for an equal shape, so the index can grow without
  // reading arguments again.
  index_.insert(Indexed{id, hash});
  return id;
}

TypeTable::Id TypeTable::param(std::string_view name, std::span<const Id> args) {
  return param(nameId(name), args);
}

TypeTable::Id TypeTable::param(std::uint32_t name, std::span<const Id> args) {
  return intern(Shape{kParam, name, args});
}

TypeTable::Id TypeTable::idOf(const JType& type) {
  if (type.index() < kCustom) {
    return static_cast<Id>(type.index());  // the built-in types
  }
  // A node met before is answered by its address, so a part shared by many parents is walked once.
  if (const auto found = seen_.find(type.identity()); found != seen_.end()) {
    return found->second.second;
  }
  Id id = 0;
  if (const auto* custom = type.getIf<JCustom>()) {
    id = intern(Shape{kCustom, nameId(custom->name), {}});
  } else if (const auto* var = type.getIf<TypeVar>()) {
    // Going through `unsigned char` keeps the number within one byte's range even where `char` is
    // signed.
    id = intern(Shape{kVar, static_cast<unsigned char>(var->name), {}});
  } else {
    const auto& p = *type.getIf<ParamType>();
    std::vector<Id> args;
    args.reserve(p.args.size());
    for (const JType& arg : p.args) {
      args.push_back(idOf(arg));
    }
    id = param(p.name, args);
  }
  seen_.emplace(type.identity(), std::make_pair(type, id));
  if (nodes_.size() <= id) {
    nodes_.resize(types_.size());
  }
  // The first node met or built for a type stays its node; a later equal tree gets the same number
  // but does not replace it.
  if (!nodes_[id].identity()) {
    nodes_[id] = type;
  }
  return id;
}

JType TypeTable::node(Id id) {
  if (nodes_.size() <= id) {
    nodes_.resize(types_.size());
  }
  if (nodes_[id].identity()) {
    return nodes_[id];
  }
  const Type& type = types_[id];
  JType result;
  if (type.kind == kCustom) {
    result = JCustom{names_[type.name]};
  } else if (type.kind == kVar) {
    result = TypeVar{static_cast<char>(type.name)};
  } else {
    std::vector<JType> args;
    args.reserve(type.argCount);
    for (std::uint32_t i = 0; i < type.argCount; ++i) {
      // Arguments have lower numbers than the type they belong to, so the recursion ends, and an
      // argument built earlier comes straight from `nodes_`.
      args.push_back(node(argStore_[types_[id].firstArg + i]));
    }
    result = ParamType{names_[types_[id].name], std::move(args)};
  }
  nodes_[id] = result;
  return result;
}

std::strong_ordering TypeTable::compare(Id a, Id b) const {
  if (a == b) {
    return std::strong_ordering::equal;
  }
  // Places compare only within one round. If two types were ranked in round 1 and just one of them
  // again in round 2, the pair falls back to the walk below.
  if (a < ranks_.size() && b < ranks_.size() && ranks_[a].first != 0 &&
      ranks_[a].first == ranks_[b].first) {
    return ranks_[a].second <=> ranks_[b].second;
  }
  const Type& x = types_[a];
  const Type& y = types_[b];
  if (x.kind != y.kind) {
    return x.kind <=> y.kind;
  }
  if (x.kind == kVar) {
    return static_cast<unsigned char>(x.name) <=> static_cast<unsigned char>(y.name);
  }
  if (x.name != y.name) {
    // Names are numbered in order of first use, which says nothing of their order, so their texts
    // are compared.
    if (const auto names = compareNames(names_[x.name], names_[y.name]); std::is_neq(names)) {
      return names;
    }
  }
  const std::uint32_t common = std::min(x.argCount, y.argCount);
  for (std::uint32_t i = 0; i < common; ++i) {
    const auto order = compare(argStore_[x.firstArg + i], argStore_[y.firstArg + i]);
    if (std::is_neq(order)) {
      return order;
    }
  }
  // With all common arguments equal, the type with fewer arguments comes first: P<T> before
  // P<T,T>.
  return x.argCount <=> y.argCount;
}

void TypeTable::rankTogether(std::vector<Id>& ids) {
  std::sort(ids.begin(), ids.end(), [&](Id a, Id b) { return std::is_lt(compare(a, b)); });
  // The old places must stay until the sort is done, since `compare` may read them; the new round
  // number then separates these types from those ranked earlier.
  ++rounds_;
  ranks_.resize(types_.size());
  for (std::uint32_t place = 0; place < ids.size(); ++place) {
    ranks_[ids[place]] = {rounds_, place};
  }
}

}  // namespace velmo
