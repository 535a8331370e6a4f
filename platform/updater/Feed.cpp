/*
 * Turns the bytes of a feed into a list of items, or into one error and no items. Parse walks the
 * document and lends the reader to ReadItem at an item; ReadItem and ReadEnclosure leave it on the
 * end of the element they were given, and the walk relies on that to go on with what follows. An
 * error raised here ends the loop just as malformed XML does.
 */
#include "Feed.h"

#include <QXmlStreamReader>

namespace Feed {
namespace {

bool Ours(const QXmlStreamReader& xml) { return xml.namespaceUri() == QLatin1String(kNamespace); }

bool Plain(const QXmlStreamReader& xml) { return xml.namespaceUri().isEmpty(); }

void ReadEnclosure(QXmlStreamReader& xml, UpdaterInterface::Item& item) {
  const QXmlStreamAttributes attributes = xml.attributes();
  item.URL = attributes.value(QStringLiteral("url")).toString().trimmed().toStdString();
  bool ok = false;
  const qint64 length = attributes.value(QStringLiteral("length")).toLongLong(&ok);
  // A length that is missing or not a number becomes 0, which the updater refuses as unusable.
  item.Length = ok ? length : 0;
  item.Signature = attributes.value(QLatin1String(kNamespace), QStringLiteral("signature")).toString().trimmed().toStdString();
  xml.skipCurrentElement();
}

// Reads one <item>; the reader is on its start and ends on its end.
UpdaterInterface::Item ReadItem(QXmlStreamReader& xml) {
  UpdaterInterface::Item item;
  while (xml.readNextStartElement()) {
    const QStringView name = xml.name();
    // Child elements are taken in as text: without that flag, markup inside the title would be an
    // error.
    if (Plain(xml) && name == u"title") item.Title = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().toStdString();
    else if (Plain(xml) && name == u"description") item.ReleaseNotes = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().toStdString();
    else if (Plain(xml) && name == u"enclosure") ReadEnclosure(xml, item);
    else if (Ours(xml) && name == u"version") item.Version = xml.readElementText().trimmed().toStdString();
    else if (Ours(xml) && name == u"displayVersion") item.DisplayVersion = xml.readElementText().trimmed().toStdString();
    else xml.skipCurrentElement();
  }
  if (item.DisplayVersion.empty()) item.DisplayVersion = item.Version;
  return item;
}

}  // namespace

Result Parse(const QByteArray& bytes) {
  Result result;
  QXmlStreamReader xml(bytes);
  bool sawRoot = false;
  bool sawChannel = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isDTD()) xml.raiseError(QStringLiteral("A document type declaration is not accepted."));
    if (!xml.isStartElement()) continue;
    const bool plain = Plain(xml);
    const QStringView name = xml.name();
    if (!sawRoot) {
      sawRoot = true;
      if (!plain || name != u"rss") xml.raiseError(QStringLiteral("The document is not an RSS feed."));
    } else if (plain && name == u"channel") {
      sawChannel = true;
    } else if (plain && name == u"item" && sawChannel) {
      // Item number 1000 is still read; one more fails the whole feed.
      if (result.Items.size() == kMaxItems)
        xml.raiseError(QStringLiteral("The feed lists more than %1 versions.").arg(kMaxItems));
      else
        result.Items.push_back(ReadItem(xml));
    }
  }
  // An error raised earlier is kept, since a missing channel may only follow from it.
  if (!xml.hasError() && !sawChannel) xml.raiseError(QStringLiteral("The feed has no RSS channel."));
  if (xml.hasError()) {
    result.Items.clear();
    result.Error = xml.errorString();
    result.ErrorLine = xml.lineNumber();
  }
  return result;
}

}  // namespace Feed
