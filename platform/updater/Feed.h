#pragma once
// The update feed: an RSS 2.0 document whose items are versions of the program.
//
//   <rss version="2.0" xmlns:pu="https://www.plumaro.invalid/xmlns/update-feed/1">
//     <channel>
//       <item>
//         <title>Plumaro 1.1</title>
//         <pu:version>1.1.0</pu:version>
//         <pu:displayVersion>1.1</pu:displayVersion>
//         <description>release notes, HTML or plain text</description>
//         <enclosure url="https://..." length="123456" pu:signature="base64"/>
//       </item>
//     </channel>
//   </rss>
//
// Every item is read as it stands, with what it lacks: whether its version and its enclosure
// (address, size above 0, signature) can be used is the updater's to judge, since an unusable
// newest version is a failed check, not an older program being up to date. What is kept of a
// feed is bounded: a feed of more than kMaxItems items is refused. A document type
// declaration is refused: the feed has no use for one, and entities are a way to bloat it.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <vector>

#include "UpdaterInterface.h"

namespace Feed {

constexpr const char* kNamespace = "https://www.plumaro.invalid/xmlns/update-feed/1";
constexpr size_t kMaxItems = 1000;

struct Result {
  std::vector<UpdaterInterface::Item> Items;
  QString Error;  // empty when the feed was read
  qint64 ErrorLine = 0;
};

Result Parse(const QByteArray& xml);

}  // namespace Feed
