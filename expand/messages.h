// The messages with which the expansion stops a run.
#ifndef VELMO_EXPAND_MESSAGES_H_
#define VELMO_EXPAND_MESSAGES_H_

namespace velmo {

// Each text below is part of the command's output, word for word: build scripts and users
// match these lines. They stay exactly as they are, the unusual ones included: "foudn" for a
// struct, the capital and the exclamation mark of "Different length!".

/// An instance of a function template holds a type variable that its bindings leave unbound.
inline constexpr const char* kFunctionTypevarNotFound = "typevar not found";
/// An instance of a struct template holds a type variable that its bindings leave unbound.
inline constexpr const char* kStructTypevarNotFound = "typevar not foudn";
/// A template's parameters and a request's arguments differ in number, at some level.
inline constexpr const char* kDifferentLength = "Different length!";
/// A parameter that is neither a type variable nor a parameterised type meets an argument
/// other than itself, or a parameterised parameter meets an argument that is not one.
inline constexpr const char* kTypeArgumentMismatch = "Type argument mismatch";
/// One more pass than allowed still finds a new request.
inline constexpr const char* kInstantiationDepthExceeded = "Instantiation depth exceeded";
/// The instances made would print to more text than allowed.
inline constexpr const char* kExpansionTooLarge = "Expansion too large";

}  // namespace velmo

#endif  // VELMO_EXPAND_MESSAGES_H_
