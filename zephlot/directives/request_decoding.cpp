#include "zephlot/directives/request_decoding.hpp"

#include "zephlot/directives/modd_resolvcar.hpp"

namespace zephlot {

// Placeholders until the request decoding lands.
void reset_request_state() { modd_resolvcar::NSUPERDIA = 0; }
void decode_request(std::string &, int) {}

}  // namespace zephlot
