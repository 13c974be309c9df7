// Holds a file open without sharing it (share mode 0), as a word processor or a
// synchronising folder holds a file, for the tests of a save file that cannot be read
// under Wine:
//   file_locker.exe NAME
// Prints "held" once it holds the file, then holds it for a minute or until it is ended.
#include <cstdio>
#include <windows.h>

int main(int argc, char **argv) {
    if (argc != 2) return 2;
    HANDLE file = CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(60000);
    return 0;
}
