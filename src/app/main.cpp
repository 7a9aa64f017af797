// varelo: the till program.
#include <cstdio>

int main(int argc, char** argv) {
    std::puts("varelo: o caixa ainda não está pronto (the till is not built yet).");
    return 0;
}
