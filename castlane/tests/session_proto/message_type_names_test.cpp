#include <gtest/gtest.h>

#include <set>
#include <string>

#include "message_catalogue.h"

namespace session_proto_test {
namespace {

// Peers know each message by its full dotted name; nested ones carry the dots of their nesting
// and the two misspelt names stay as peers spell them.
TEST(MessageTypeNames, EveryMessageReportsItsFullDottedName) {
  std::set<std::string> seen;
  for (const CatalogueEntry& entry : kMessageCatalogue) {
    const auto message = entry.make();
    EXPECT_EQ(message->GetTypeName(), entry.typeName);
    EXPECT_TRUE(seen.insert(std::string(entry.typeName)).second) << entry.typeName;
  }
  EXPECT_EQ(seen.size(), 86u);
}

}  // namespace
}  // namespace session_proto_test
