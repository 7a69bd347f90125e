/*
 * Sends a list of items to unit kStdout as one free-form line; trace does so only while NVERBIA is
 * above 0.
 */
#include "zephlot/dialogue/messages.hpp"

#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {

void say(std::initializer_list<support::Item> items) { support::write_free(kStdout, items); }

void say(std::span<const support::Item> items) { support::write_free(kStdout, items); }

bool tracing() { return modd_resolvcar::NVERBIA > 0; }

void trace(std::initializer_list<support::Item> items) {
  if (tracing()) say(items);
}

}  // namespace zephlot
