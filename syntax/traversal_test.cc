#include "syntax/traversal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "syntax/ast.h"

namespace velmo {
namespace {

JType param(std::string name, std::vector<JType> args) {
  return ParamType{std::move(name), std::move(args)};
}

// A compact rendering of a type, enough to read the traversal's results.
std::string render(const JType& type) {
  if (type.is<JInt>()) return "integer";
  if (type.is<JReal>()) return "real";
  if (const auto* custom = type.getIf<JCustom>()) return custom->name;
  if (const auto* var = type.getIf<TypeVar>()) return std::string(1, var->name);
  const auto& p = *type.getIf<ParamType>();
  std::string text = p.name + "<";
  for (std::size_t i = 0; i < p.args.size(); ++i) text += (i ? "," : "") + render(p.args[i]);
  return text + ">";
}

std::vector<std::string> renderAll(const std::vector<JType>& types) {
  std::vector<std::string> texts;
  for (const auto& t : types) texts.push_back(render(t));
  return texts;
}

TEST(CollectNodes, TypesInPreOrder) {
  const std::vector<JType> source{param("Pair", {param("List", {JInt{}}), JReal{}})};
  EXPECT_EQ(renderAll(collectNodes<JType>(source)),
            (std::vector<std::string>{"Pair<List<integer>,real>", "List<integer>", "integer",
                                      "real"}));
}

TEST(TransformNodes, BottomUpAndResultNotWalkedAgain) {
  const Topstmt native =
      Native{Const::NotConstant, "n", {}, param("Pair", {param("List", {JInt{}}), JReal{}})};
  std::vector<std::string> calls;
  const Topstmt result = transformNodes<JType>(
      [&](const JType& t) -> JType {
        calls.push_back(render(t));
        if (t.is<JInt>()) return TypeVar{'T'};
        return t;
      },
      native);
  EXPECT_EQ(calls, (std::vector<std::string>{"integer", "List<T>", "real", "Pair<List<T>,real>"}));
  EXPECT_EQ(render(*result.getIf<Native>()->returns), "Pair<List<T>,real>");
  EXPECT_EQ(render(*native.getIf<Native>()->returns), "Pair<List<integer>,real>");
}

TEST(TransformNodes, UnchangedValueKeepsItsNode) {
  const std::vector<JType> source{param("List", {JInt{}})};
  const auto result = transformNodes<JType>([](const JType& t) { return t; }, source);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_TRUE(result[0].sameNode(source[0]));
}

}  // namespace
}  // namespace velmo
