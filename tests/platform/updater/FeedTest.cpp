// The parts of the software-update library that read: versions and the feed.

#include <gtest/gtest.h>

#include "Feed.h"
#include "Versions.h"

// Feeds literal texts to the version reader and the feed reader and checks the results.
// Versions::Parse gives a result that tests true when the text is a version, and Versions::Compare
// orders two such results. The feed tests build documents by joining kHead, some items and kTail,
// so that the prefix pu is declared around the items. Feed::Parse answers with Items, or with an
// Error text and no items.
TEST(UpdaterVersions, CompareFieldByFieldAsNumbers) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"1.10.0", "1.9.9", 1},   {"2.0.10", "2.0.9", 1}, {"1.2.3", "1.10.0", -1}, {"2.0.5", "2.0.50", -1},
      {"1.2", "1.2.0", 0},      {"1.2.0.1", "1.2", 1},  {"0.9", "1", -1},        {"10", "9.99.99", 1},
      {"999999999", "1", 1},    {"007.1", "7.1", 0},
  };
  for (const Case& c : cases) {
    const auto a = Versions::Parse(c.a);
    const auto b = Versions::Parse(c.b);
    ASSERT_TRUE(a && b) << c.a << " " << c.b;
    const int order = Versions::Compare(*a, *b);
    // Compare may return a number of any size, so it is cut down to its sign here, -1, 0 or 1: a
    // result of 5 gives 1 - 0 = 1.
    EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " against " << c.b;
    // Swapping the two must give the exact opposite number, not just the opposite sign.
    EXPECT_EQ(Versions::Compare(*b, *a), -order) << c.b << " against " << c.a;
  }
}

TEST(UpdaterVersions, RefuseWhatIsNotNumbersJoinedByPoints) {
  for (const char* text : {"", "1.", ".1", "1..2", "1.2-beta", "v1.2", " 1.2", "1.2.3.4.5.6", "1,2", "9999999999", "1.2 "})
    EXPECT_FALSE(Versions::Parse(text)) << '"' << text << '"';
}

namespace {
const std::string kHead = R"(<rss version="2.0" xmlns:pu="https://www.plumaro.invalid/xmlns/update-feed/1"><channel>)";
const std::string kTail = "</channel></rss>";
const std::string kEnclosure = R"(<enclosure url="https://example.invalid/p.deb" length="12" pu:signature="c2ln"/>)";
}  // namespace

// Items that offer nothing usable are kept as they stand: judging them is the updater's.
TEST(UpdaterFeed, ReadsEveryItemWithWhatItHolds) {
  const Feed::Result result = Feed::Parse(QByteArray::fromStdString(
      kHead + "<item><title> Plumaro 1.10 </title><pu:version>1.10.0</pu:version><pu:displayVersion>1.10</pu:displayVersion>"
              "<description><![CDATA[<p>New <b>things</b></p>]]></description>" + kEnclosure + "</item>" +
      "<item><pu:version>1.11.0</pu:version></item>" +
      "<item><version>1.12.0</version>" + kEnclosure + "</item>" +
      R"(<item><pu:version>1.14.0</pu:version><enclosure url="https://x.invalid/a" length="many" pu:signature="c2ln"/></item>)" +
      R"(<item><pu:version>1.15.0</pu:version><enclosure url="https://x.invalid/a" length="5"/></item>)" +
      "<item><pu:version>1.9.0</pu:version>" + kEnclosure + "</item>" + kTail));
  ASSERT_TRUE(result.Error.isEmpty()) << result.Error.toStdString();
  ASSERT_EQ(result.Items.size(), 6u);
  const UpdaterInterface::Item& first = result.Items[0];
  // The title in the feed has a space on either side, and it must come back without them.
  EXPECT_EQ(first.Title, "Plumaro 1.10");
  EXPECT_EQ(first.Version, "1.10.0");
  EXPECT_EQ(first.DisplayVersion, "1.10");
  EXPECT_EQ(first.ReleaseNotes, "<p>New <b>things</b></p>");
  EXPECT_EQ(first.URL, "https://example.invalid/p.deb");
  EXPECT_EQ(first.Length, 12);
  EXPECT_EQ(first.Signature, "c2ln");
  EXPECT_TRUE(result.Items[1].URL.empty() && result.Items[1].Signature.empty()) << "no enclosure";
  EXPECT_EQ(result.Items[2].Version, "") << "a version outside the feed's namespace is none";
  EXPECT_EQ(result.Items[3].Length, 0) << "a size that is no number";
  EXPECT_EQ(result.Items[4].Signature, "") << "no signature";
  EXPECT_EQ(result.Items[5].DisplayVersion, "1.9.0") << "the machine version stands in for a missing display version";
}

TEST(UpdaterFeed, RefusesWhatIsNoWellFormedFeed) {
  std::string items;
  // The loop includes its upper bound, so it makes one item more than the limit.
  for (size_t i = 0; i <= Feed::kMaxItems; ++i) items += "<item/>";
  // "<item/>" has 7 characters, so substr(7) drops one item and leaves exactly kMaxItems, which
  // must still be read. The uncut text is refused below.
  EXPECT_EQ(Feed::Parse(QByteArray::fromStdString(kHead + items.substr(7) + kTail)).Items.size(), Feed::kMaxItems);
  for (const std::string& xml : {kHead + items + kTail, std::string(""), std::string("<rss><channel>"), std::string("<feed><channel/></feed>"),
                                 std::string("<rss version=\"2.0\"/>"), kHead + "<item></channel></rss>",
                                 "<!DOCTYPE rss>" + kHead + kTail, std::string("not xml at all")}) {
    const Feed::Result result = Feed::Parse(QByteArray::fromStdString(xml));
    EXPECT_FALSE(result.Error.isEmpty()) << xml;
    // An error leaves no items behind, not even those that stood before the place where the
    // reading failed.
    EXPECT_TRUE(result.Items.empty()) << xml;
  }
  EXPECT_TRUE(Feed::Parse(QByteArray::fromStdString(kHead + kTail)).Error.isEmpty()) << "an empty channel is a feed";
}
