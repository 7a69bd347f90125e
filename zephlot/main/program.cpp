#include "zephlot/main/zephlot_main.hpp"

int main() { return zephlot::zephlot_main(); }
