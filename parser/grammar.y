// The grammar of the language: programs, declarations and statements down to types and
// expressions, each production building its tree node directly.
//
// The values on the parser's stack are plain (handles, list positions, spans of the text), so
// the automaton copies them as raw memory. Lists are left-recursive and gathered on a stack of
// their element type, closed into the tree by the production that ends them. The elseif chain
// is right-recursive: its branches are gathered last first and turned round once by the
// conditional that holds them. Each complete declaration is handed on as soon as it is read.
//
// The C skeleton, compiled as C++: with the same grammar and the same plain values it runs about
// a third faster per token than the C++ skeleton, whose stack of symbols costs more to push and
// pop.

%require "3.8"
%skeleton "yacc.c"

%define api.pure full
%define api.prefix {velmo_yy}
%define api.token.prefix {TOK_}
%define api.token.raw
%define api.value.type {velmo::SemanticValue}
%define parse.error simple
%token-table

%param {velmo::ParseContext& context}

%expect 0

%code requires {
#include "parser/parse_context.h"
}

%code {
#include "parser/terminals.h"

namespace {

// Reading a token is the only thing the automaton does for every token: it lives here, where it
// is compiled together with the automaton.
int velmo_yylex(velmo::SemanticValue* value, velmo::ParseContext& context) {
  return velmo::nextTerminal(context, *value);
}

void velmo_yyerror(velmo::ParseContext& context, const char*) { context.failAtLookahead(); }

}  // namespace

// The stacks grow without bound, in memory that the context owns.
#define yyoverflow(message, states, stateBytes, values, valueBytes, size) \
  context.growStacks(states, stateBytes, values, valueBytes, size)

using velmo::Binop;
using velmo::Const;
using velmo::Optional;
using velmo::Unaryop;
}

// The keywords first, so that the grammar numbers them in the order of the scanner's keyword
// list: a keyword's terminal is the first one's plus its place in that list.
%token KW_LOCAL "local" KW_ARRAY "array" KW_IF "if" KW_ELSEIF "elseif" KW_ELSE "else"
%token KW_ENDIF "endif" KW_THEN "then" KW_LOOP "loop" KW_ENDLOOP "endloop"
%token KW_EXITWHEN "exitwhen" KW_CALL "call" KW_FUNCTION "function"
%token KW_ENDFUNCTION "endfunction" KW_TAKES "takes" KW_RETURNS "returns"
%token KW_NOTHING "nothing" KW_TYPE "type" KW_EXTENDS "extends" KW_GLOBALS "globals"
%token KW_ENDGLOBALS "endglobals" KW_NULL "null" KW_RETURN "return" KW_SET "set"
%token KW_CONSTANT "constant" KW_AND "and" KW_OR "or" KW_NOT "not" KW_TRUE "true"
%token KW_FALSE "false" KW_NATIVE "native" KW_INTEGER "integer" KW_REAL "real"
%token KW_BOOLEAN "boolean" KW_STRING "string" KW_CODE "code" KW_STRUCT "struct"
%token KW_ENDSTRUCT "endstruct"

// Terminals with a value.
%token <text>    ID
%token <integer> INT
%token <real>    REAL
%token <text>    STRING

// Terminals without one.
%token NEWLINE
%token PLUS "+" MINUS "-" MUL "*" DIV "/"
%token CMP_E "==" CMP_NE "!=" CMP_GE ">=" CMP_LE "<=" CMP_G ">" CMP_L "<"
%token OPEN_PAREN "(" CLOSE_PAREN ")" OPEN_BRACKET "[" CLOSE_BRACKET "]"
%token COMMA "," DOT "." EQUALS "="

// The operator levels, lowest first. A name read as a variable ranks below them all, so that a
// "<" after a name is always shifted as the start of type arguments. Prefix "-" takes the level
// of "-" from its rule: its operand extends over "*" and "/" only. Prefix "not" takes the top
// level: its operand is a single prefix or primary expression.
%precedence BARE_NAME
%left "==" "!=" ">=" "<=" ">" "<"
%left "or" "and"
%left "+" "-"
%left "*" "/"
%precedence "not"

%nterm <list>       members_rev globaldecls_rev params_rev stmts_rev elseifs types args_rev
%nterm <top>        topstmt
%nterm <typedNames> members params
%nterm <globs>      globaldecls
%nterm <glob>       globaldecl
%nterm <constness>  constness
%nterm <returns>    rettype
%nterm <stmts>      stmts else_part
%nterm <stmt>       stmt
%nterm <text>       dotted_name
%nterm <type>       type
%nterm <exprs>      args
%nterm <expr>       exp

%start program

%%

// Program and blank lines at top level.
program      : topstmts_rev
topstmts_rev : %empty
             | topstmts_rev topstmt              { context.declaration($2); }
             | topstmts_rev NEWLINE

// Top-level declarations.
topstmt
  : constness "function" type "takes" params "returns" rettype NEWLINE stmts "endfunction" NEWLINE
                              { $$ = context.tree.make<velmo::Function>($1, $3, $5, $7, $9); }
  | constness "native" ID "takes" params "returns" rettype NEWLINE
                              { $$ = context.tree.make<velmo::Native>($1, $3, $5, $7); }
  | "type" ID "extends" type NEWLINE
                              { $$ = context.tree.make<velmo::Type>($2, $4); }
  | "globals" NEWLINE globaldecls "endglobals" NEWLINE
                              { $$ = context.tree.make<velmo::Globals>($3); }
  | "struct" type NEWLINE members "endstruct" NEWLINE
                              { $$ = context.tree.make<velmo::Struct>($2, $4); }

// Struct members.
members     : members_rev                        { $$ = context.typedNames.close($1, context.tree); }
members_rev : %empty                             { $$ = context.typedNames.open(); }
            | members_rev type ID NEWLINE        { context.typedNames.push({$2, $3}); $$ = $1; }

// Globals block.
globaldecls     : globaldecls_rev                { $$ = context.globs.close($1, context.tree); }
globaldecls_rev : %empty                         { $$ = context.globs.open(); }
                | globaldecls_rev globaldecl     { context.globs.push($2); $$ = $1; }
globaldecl
  : type ID NEWLINE           { $$ = context.tree.make<velmo::Global>(Const::NotConstant, $1, $2, Optional<velmo::Expr>{}); }
  | type ID "=" exp NEWLINE   { $$ = context.tree.make<velmo::Global>(Const::NotConstant, $1, $2, $4); }
  | "constant" type ID NEWLINE
                              { $$ = context.tree.make<velmo::Global>(Const::Constant, $2, $3, Optional<velmo::Expr>{}); }
  | "constant" type ID "=" exp NEWLINE
                              { $$ = context.tree.make<velmo::Global>(Const::Constant, $2, $3, $5); }
  | type "array" ID NEWLINE   { $$ = context.tree.make<velmo::GlobalArray>($1, $3); }

// Constness, parameters and return type.
constness  : "constant"                          { $$ = Const::Constant; }
           | %empty                              { $$ = Const::NotConstant; }
params     : "nothing"                           { $$ = {}; }
           | params_rev                          { $$ = context.typedNames.close($1, context.tree); }
params_rev : type ID                             { $$ = context.typedNames.open(); context.typedNames.push({$1, $2}); }
           | params_rev "," type ID              { context.typedNames.push({$3, $4}); $$ = $1; }
rettype    : "nothing"                           { $$ = {}; }
           | type                                { $$ = $1; }

// Statement lists.
stmts     : stmts_rev                            { $$ = context.stmts.close($1, context.tree); }
stmts_rev : %empty                               { $$ = context.stmts.open(); }
          | stmts_rev NEWLINE                    { $$ = $1; }
          | stmts_rev stmt NEWLINE               { context.stmts.push($2); $$ = $1; }

// Statements.
stmt
  : "local" type ID           { $$ = context.tree.make<velmo::Local>($2, $3, Optional<velmo::Expr>{}); }
  | "local" type ID "=" exp   { $$ = context.tree.make<velmo::Local>($2, $3, $5); }
  | "local" type "array" ID   { $$ = context.tree.make<velmo::LocalArray>($2, $4); }
  | "loop" NEWLINE stmts "endloop"
                              { $$ = context.tree.make<velmo::Loop>($3); }
  | "exitwhen" exp            { $$ = context.tree.make<velmo::Exitwhen>($2); }
  | "return"                  { $$ = context.tree.make<velmo::Return>(Optional<velmo::Expr>{}); }
  | "return" exp              { $$ = context.tree.make<velmo::Return>($2); }
  | "call" ID "(" args ")"    { $$ = context.tree.make<velmo::Call>($2, $4); }
  | "set" dotted_name "=" exp { $$ = context.tree.make<velmo::Set>($2, $4); }
  | "if" exp "then" NEWLINE stmts elseifs else_part "endif"
                              { $$ = context.tree.make<velmo::If>(
                                    $2, $5, context.elseifs.closeReversed($6, context.tree), $7); }
dotted_name : ID                                 { $$ = $1; }
            | dotted_name "." ID                 { $$ = context.dotted($1, $3); }
elseifs     : %empty                             { $$ = context.elseifs.open(); }
            | "elseif" exp "then" NEWLINE stmts elseifs
                                                 { context.elseifs.push({$2, $5}); $$ = $6; }
else_part   : %empty                             { $$ = {}; }
            | "else" NEWLINE stmts               { $$ = $3; }

// Types and type arguments.
type  : "integer"                                { $$ = velmo::TypeTable::integer(); }
      | "real"                                   { $$ = velmo::TypeTable::real(); }
      | "string"                                 { $$ = velmo::TypeTable::string(); }
      | "code"                                   { $$ = velmo::TypeTable::code(); }
      | "boolean"                                { $$ = velmo::TypeTable::boolean(); }
      | ID "<" types ">"                         { $$ = context.paramType($1, $3); }
      | ID                                       { $$ = velmo::typeName(context.tree, $1); }
types : %empty                                   { $$ = context.types.open(); }
      | type                                     { $$ = context.types.open(); context.types.push($1); }
      | types "," type                           { context.types.push($3); $$ = $1; }

// Arguments.
args     : args_rev                              { $$ = context.exprs.close($1, context.tree); }
args_rev : %empty                                { $$ = context.exprs.open(); }
         | exp                                   { $$ = context.exprs.open(); context.exprs.push($1); }
         | args_rev "," exp                      { context.exprs.push($3); $$ = $1; }

// Expressions.
exp
  : INT                       { $$ = context.tree.make<velmo::EInt>($1); }
  | REAL                      { $$ = context.tree.make<velmo::EReal>($1); }
  | STRING                    { $$ = context.tree.make<velmo::EString>($1); }
  | "null"                    { $$ = context.tree.make<velmo::ENull>(); }
  | "false"                   { $$ = context.tree.make<velmo::EBool>(false); }
  | "true"                    { $$ = context.tree.make<velmo::EBool>(true); }
  | "function" ID             { $$ = context.tree.make<velmo::ECode>($2); }
  | type "(" args ")"         { $$ = context.tree.make<velmo::ECall>($1, $3); }
  | type "." ID "(" args ")"  { $$ = context.tree.make<velmo::EMethod>($1, $3, $5); }
  | ID "[" exp "]"            { $$ = context.tree.make<velmo::EArray>($1, $3); }
  | "(" exp ")"               { $$ = $2; }
  | ID %prec BARE_NAME        { $$ = context.tree.make<velmo::EVar>($1); }
  | "not" exp                 { $$ = context.tree.make<velmo::EUnary>(Unaryop::Not, $2); }
  | "-" exp                   { $$ = context.tree.make<velmo::EUnary>(Unaryop::Neg, $2); }
  | exp "+" exp               { $$ = context.tree.make<velmo::EBin>(Binop::Add, $1, $3); }
  | exp "-" exp               { $$ = context.tree.make<velmo::EBin>(Binop::Sub, $1, $3); }
  | exp "*" exp               { $$ = context.tree.make<velmo::EBin>(Binop::Mul, $1, $3); }
  | exp "/" exp               { $$ = context.tree.make<velmo::EBin>(Binop::Div, $1, $3); }
  | exp "==" exp              { $$ = context.tree.make<velmo::EBin>(Binop::CmpE, $1, $3); }
  | exp "!=" exp              { $$ = context.tree.make<velmo::EBin>(Binop::CmpNE, $1, $3); }
  | exp ">=" exp              { $$ = context.tree.make<velmo::EBin>(Binop::CmpGE, $1, $3); }
  | exp "<=" exp              { $$ = context.tree.make<velmo::EBin>(Binop::CmpLE, $1, $3); }
  | exp ">" exp               { $$ = context.tree.make<velmo::EBin>(Binop::CmpG, $1, $3); }
  | exp "<" exp               { $$ = context.tree.make<velmo::EBin>(Binop::CmpL, $1, $3); }
  | exp "or" exp              { $$ = context.tree.make<velmo::EBin>(Binop::Or, $1, $3); }
  | exp "and" exp             { $$ = context.tree.make<velmo::EBin>(Binop::And, $1, $3); }

%%

namespace velmo {

void runGrammar(ParseContext& context) {
  // Every syntax error raises from the error handler and the stacks never run out, so the
  // parse returns only once the program is accepted.
  velmo_yyparse(context);
}

const char* terminalName(int terminal) { return yysymbol_name(YYTRANSLATE(terminal)); }

}  // namespace velmo
