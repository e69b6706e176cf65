/* Makes chosen system calls fail on chosen files, for the tests of every write path.  Loaded
 * with LD_PRELOAD into the program under test:
 *   CORVELLA_FAIL_CALLS  the calls that fail, any of "write", "fsync", "close" (comma list)
 *   CORVELLA_FAIL_PATH   a file whose path contains this text fails them; "=PATH" only PATH
 *   CORVELLA_FAIL_ERRNO  the error number given (default EIO)
 * A close fails only for a descriptor that was written to, as a network file system reports
 * a write it could not complete; it still closes the descriptor, as the system does. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static int Chosen(const char* call, int fd) {
  const char* calls = getenv("CORVELLA_FAIL_CALLS");
  const char* pattern = getenv("CORVELLA_FAIL_PATH");
  if (!calls || !pattern || !*pattern || !strstr(calls, call)) return 0;
  char link[64];
  char path[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = readlink(link, path, sizeof path - 1);
  if (length <= 0) return 0;
  path[length] = '\0';
  return pattern[0] == '=' ? strcmp(path, pattern + 1) == 0 : strstr(path, pattern) != NULL;
}

/* Descriptors written to since they were opened. */
static unsigned char written[65536];

static int Fail(void) {
  const char* number = getenv("CORVELLA_FAIL_ERRNO");
  errno = number && *number ? atoi(number) : EIO;
  return -1;
}

ssize_t write(int fd, const void* data, size_t size) {
  static ssize_t (*real)(int, const void*, size_t);
  if (!real) real = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
  if (Chosen("write", fd)) return Fail();
  if (fd >= 0 && fd < (int)sizeof written) written[fd] = 1;
  return real(fd, data, size);
}

int fsync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  if (Chosen("fsync", fd)) return Fail();
  return real(fd);
}

int fdatasync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
  if (Chosen("fsync", fd)) return Fail();
  return real(fd);
}

int close(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "close");
  const int chosen = fd >= 0 && fd < (int)sizeof written && written[fd] && Chosen("close", fd);
  if (fd >= 0 && fd < (int)sizeof written) written[fd] = 0;
  const int result = real(fd);
  return chosen && result == 0 ? Fail() : result;
}
