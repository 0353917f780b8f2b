// What the shipped binaries carry of the schemas, read the way `nm` shows it: the library keeps
// its copy out of its exported names, and the program carries its own copy of the shared
// schemas but not the handshake, which only the library speaks.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace session_proto_test {
namespace {

std::string Symbols(const std::string& options, const char* file) {
  const std::string command = std::string(SYMBOL_LISTER) + " -C --defined-only " + options + " '" +
                              file + "' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
  std::string listing;
  if (!pipe) return listing;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) listing.append(buffer, n);
  return listing;
}

bool Has(const std::string& listing, const char* name) {
  return listing.find(name) != std::string::npos;
}

TEST(SchemaSymbols, TheLibraryExportsNoneOfTheSchemas) {
  const std::string exported = Symbols("-D", CASTLANE_LIBRARY_FILE);
  ASSERT_TRUE(Has(exported, "zephcc_service_create")) << "no dynamic symbols listed";
  EXPECT_FALSE(Has(exported, "proto::")) << exported;
  EXPECT_FALSE(Has(exported, "google::protobuf")) << exported;

  const std::string all = Symbols("", CASTLANE_LIBRARY_FILE);
  EXPECT_TRUE(Has(all, "proto::ClientHello::"));
  EXPECT_TRUE(Has(all, "proto::internal::RequestResult::"));
}

TEST(SchemaSymbols, TheProgramCarriesTheSharedSchemasButNotTheHandshake) {
  const std::string program = Symbols("", PROGRAM_FILE);
  EXPECT_TRUE(Has(program, "proto::internal::RequestResult::"));
  EXPECT_TRUE(Has(program, "proto::HostToClient::"));
  EXPECT_TRUE(Has(program, "proto::User::"));
  EXPECT_TRUE(Has(program, "proto::ParseEnvelope("));
  EXPECT_FALSE(Has(program, "proto::ClientHello::"));
}

}  // namespace
}  // namespace session_proto_test
