/* The floor for one reseed per password: a 32-byte getrandom for each line of 40 characters
 * plus a newline, written in 64 KiB blocks. The characters are not derived from the bytes;
 * only the cost of the system call and the output is measured. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/random.h>
#include <unistd.h>

#define LINE 41
#define BLOCK (64 * 1024)

static void write_all(const char *data, size_t size)
{
    while (size > 0) {
        ssize_t written = write(STDOUT_FILENO, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fprintf(stderr, "getrandom_floor: %s\n", strerror(errno));
            exit(1);
        }
        data += written;
        size -= (size_t)written;
    }
}

int main(int argc, char **argv)
{
    long count = argc > 1 ? atol(argv[1]) : 1000000;
    static char block[BLOCK];
    size_t used = 0;
    unsigned char seed[32];

    for (long i = 0; i < count; ++i) {
        if (getrandom(seed, sizeof seed, 0) != (ssize_t)sizeof seed) {
            fprintf(stderr, "getrandom_floor: %s\n", strerror(errno));
            return 1;
        }
        if (BLOCK - used < LINE) {
            write_all(block, used);
            used = 0;
        }
        for (int j = 0; j < LINE - 1; ++j)
            block[used++] = (char)('!' + seed[j % 32] % 94);
        block[used++] = '\n';
    }
    write_all(block, used);
    return 0;
}
