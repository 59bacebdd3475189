#pragma once
/// Test kit of the rewards: a reader's refusal of a text, checked to name its fault.

#include <gtest/gtest.h>

#include <exception>
#include <string>

namespace Rewardables::testkit {

/// `read(text)` throws, and the message holds `reason`.
template <class Read>
void ExpectRefused(Read read, const std::string& text, const std::string& reason) {
  SCOPED_TRACE(text);
  try {
    read(text);
    ADD_FAILURE() << "accepted";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
  }
}

}  // namespace Rewardables::testkit
