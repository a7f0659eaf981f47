// Runs a command and writes its peak resident memory (KiB) into a file: a process started
// from a large one reports the large one's size as its own peak, as it began as its copy, so
// the bench starts the command through this small process.
//
//   peak_launcher OUTFILE COMMAND [ARGS...]    exits with the command's status

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) return 64;
  const pid_t pid = fork();
  if (pid < 0) return 70;
  if (pid == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return 70;
  if (FILE* out = std::fopen(argv[1], "w")) {
    std::fprintf(out, "%ld\n", usage.ru_maxrss);
    std::fclose(out);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 70;
}
