// velmo: reads one program from standard input, instantiates its templates for every concrete
// use, renames the concrete parameterised types, drops the templates and writes the plain
// program to standard output. Arguments are ignored.
#include <unistd.h>

#include "app/driver.h"

int main(int argc, char** argv) {
  const std::string name = velmo::invocationName(argc > 0 ? argv[0] : nullptr);
  return velmo::runCommand(name, STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
}
