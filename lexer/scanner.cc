/*
 * Turns source text into tokens on demand. The stream keeps its own NUL-terminated copy of the
 * text; next() repeats scanOne from the current state, passing over skipped text, until a token,
 * the end or an error comes up. makeToken then maps the matched rule to a token and converts the
 * payload of literals and words.
 */
#include "lexer/scanner.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "lexer/keywords.h"
#include "lexer/literals.h"
#include "lexer/scan_result.h"
#include "lexer/token.h"
#include "syntax/fatal_error.h"

namespace velmo {

// The state's view points into the buffer that text_ owns, so text_ has to be initialized before
// state_. The buffer starts out uninitialized and is filled in the body, before a step can read
// it. The view leaves out the closing NUL.
TokenStream::TokenStream(std::string_view text)
    : text_(std::make_unique_for_overwrite<char[]>(text.size() + 1)),
      state_{startPos, std::string_view(text_.get(), text.size())} {
  std::copy(text.begin(), text.end(), text_.get());
  text_[text.size()] = '\0';
}

std::optional<Token> TokenStream::next() {
  while (true) {
    const ScanResult step = scanOne(state_);
    if (const auto* skipped = std::get_if<ScanSkip>(&step)) {
      state_ = skipped->after;
    } else if (const auto* matched = std::get_if<ScanToken>(&step)) {
      // The state moves on only once the token is built, so a token that fails to build
      // fails again if it is asked for again.
      Token token = makeToken(matched->rule, state_.pos, state_.rest.substr(0, matched->length));
      state_ = matched->after;
      return token;
    } else if (std::holds_alternative<ScanEnd>(step)) {
      return std::nullopt;
    } else {
      // The state is left where it was, so a further call meets the same text and throws again.
      throw FatalError("lexical error");
    }
  }
}

TokenStream scanTokens(std::string_view text) { return TokenStream(text); }

Token makeToken(TokenRule rule, TokenPos pos, std::string_view text) {
  switch (rule) {
    case TokenRule::kLineFeed:
      return TNewline{pos};
    case TokenRule::kDecimalInteger:
      return TInt{pos, integerValue(text, 10)};
    case TokenRule::kHexInteger:
      // Drops the "0x", since integerValue accepts digits only.
      return TInt{pos, integerValue(text.substr(2), 16)};
    case TokenRule::kRealWithIntegerPart:
    case TokenRule::kRealWithoutIntegerPart: {
      const std::optional<float> value = realValue(text);
      if (!value) {
        throw FatalError("Real literal out of range on line " + std::to_string(pos.line));
      }
      return TReal{pos, *value};
    }
    case TokenRule::kCharCodeOfOne:
    case TokenRule::kCharCodeOfFour:
      return TInt{pos, charCodeValue(text)};
    case TokenRule::kString:
      // Only the quotes are removed; escapes stay as written.
      return TString{pos, std::string(text.substr(1, text.size() - 2))};
    case TokenRule::kIdentifier:
      // Keywords match the identifier rule and are told apart by the whole matched word, so "ifx"
      // stays a name.
      if (isKeyword(text)) {
        return TKwd{pos, std::string(text)};
      }
      return TSym{pos, std::string(text)};
    case TokenRule::kCmpE:
      return TCmpE{pos};
    case TokenRule::kCmpNE:
      return TCmpNE{pos};
    case TokenRule::kCmpGE:
      return TCmpGE{pos};
    case TokenRule::kCmpLE:
      return TCmpLE{pos};
    case TokenRule::kCmpG:
      return TCmpG{pos};
    case TokenRule::kCmpL:
      return TCmpL{pos};
    case TokenRule::kEquals:
      return TEquals{pos};
    case TokenRule::kPlus:
      return TPlus{pos};
    case TokenRule::kMinus:
      return TMinus{pos};
    case TokenRule::kMul:
      return TMul{pos};
    case TokenRule::kDiv:
      return TDiv{pos};
    case TokenRule::kDot:
      return TDot{pos};
    case TokenRule::kOpenParen:
      return TOpenParen{pos};
    case TokenRule::kCloseParen:
      return TCloseParen{pos};
    case TokenRule::kOpenBracket:
      return TOpenBracket{pos};
    case TokenRule::kCloseBracket:
      return TCloseBracket{pos};
    case TokenRule::kComma:
      return TComma{pos};
  }
  // The switch has no default label, which lets a compiler warn when a new rule has no case.
  throw FatalError("makeToken: unknown token rule");
}

}  // namespace velmo
