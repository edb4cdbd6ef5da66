/* qxhelp_call.h: opening QXHELP from a curses program, and coming back to it.
 *
 * Header-only, for C (C99 and later) and C++. Include it after nothing in particular,
 * call qxhelp_call() with the topic for what the user is doing, and carry on: the
 * screen is redrawn and the keyboard is yours again when it returns.
 *
 *     if (key == KEY_F(1)) qxhelp_call(field->topic, NULL);
 *
 * The current directory must hold QX.HLP. The topic travels in QXHELP.TMP, written to a
 * temporary file first and renamed into place, so that no reader ever sees half a name.
 *
 * Curses is left with reset_shell_mode() rather than endwin(): endwin() would also leave
 * the terminal's alternate screen, and QXHELP, which draws its window over what the
 * terminal shows when it starts, would show the shell's screen behind it instead of
 * yours. QXHELP leaves the alternate screen when it ends, so curses is ended and resumed
 * afterwards, which enters it again and repaints every cell.
 */
#ifndef QXHELP_CALL_H
#define QXHELP_CALL_H

#include <curses.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

/* Writes the topic into QXHELP.TMP in the current directory. A name that holds a comma
 * or starts with a blank goes between double quotes, as QXHELP reads it. 0 on success;
 * -1 with errno EINVAL for a name QXHELP cannot be handed (a line end in it, or a double
 * quote in a name that needs quoting), or with the errno of the failed write. */
static inline int qxhelp_write_handoff(const char* topic) {
  const int quoted = strchr(topic, ',') != NULL || topic[0] == ' ' || topic[0] == '"';
  char temp[] = "QXHELP.TMP.XXXXXX";
  FILE* out;
  int fd, failed;
  if (strpbrk(topic, "\r\n") != NULL || (quoted && strchr(topic, '"') != NULL)) {
    errno = EINVAL;
    return -1;
  }
  fd = mkstemp(temp);
  if (fd < 0) return -1;
  out = fdopen(fd, "w");
  if (out == NULL) {
    close(fd);
    unlink(temp);
    return -1;
  }
  failed = fprintf(out, quoted ? "\"%s\"\r\n" : "%s\r\n", topic) < 0;
  failed = fclose(out) != 0 || failed;
  if (failed || rename(temp, "QXHELP.TMP") != 0) {
    const int saved = errno;
    unlink(temp);
    errno = saved;
    return -1;
  }
  return 0;
}

/* Shows the topic in QXHELP (the topic DIGITRON opens its calculator) and waits for it to
 * end. program: the path of qxhelp, or NULL for qxhelp on the PATH. Returns QXHELP's
 * exit status (127 when it could not be started), or -1 when the hand-off file could not
 * be written or no process could be made. */
static inline int qxhelp_call(const char* topic, const char* program) {
  pid_t pid;
  int status = 0;
  if (qxhelp_write_handoff(topic) != 0) return -1;
  def_prog_mode();
  reset_shell_mode();
  fflush(stdout);
  pid = fork();
  if (pid == 0) {
    const char* name = program != NULL ? program : "qxhelp";
    execlp(name, name, (char*)NULL);
    _exit(127);
  }
  if (pid > 0) {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  } else {
    unlink("QXHELP.TMP");
  }
  endwin();
  refresh();
  if (pid < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif /* QXHELP_CALL_H */
