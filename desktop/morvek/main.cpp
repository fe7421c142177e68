// morvek: the desktop program. The game is libmorvek.so; this only hands it the command line.
#include "MorvekMain.h"

int main(int argc, char** argv) {
    return morvek_main(argc, argv);
}
