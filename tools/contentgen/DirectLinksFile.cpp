/*
 * Holds the store links as one fixed XML text and passes it to saveXmlText for the given path.
 */
#include "DirectLinksFile.h"

#include "XmlFile.h"

namespace contentgen {

namespace {

// Each store's links use that store's own scheme or plain https; the desktop build opens
// the web pages.
constexpr const char* kDirectLinks = R"(<directLinks>
  <googleplay>
    <link name="com.tembrik.fernhollow" uri="market://details?id=com.tembrik.fernhollow"/>
    <link name="com.tembrik.tidepools" uri="market://details?id=com.tembrik.tidepools"/>
    <link name="com.tembrik.book.lanternkeeper" uri="https://play.google.com/store/books/details?id=tembrik_lanternkeeper"/>
    <link name="com.tembrik.book.mossgarden" uri="https://play.google.com/store/books/details?id=tembrik_mossgarden"/>
  </googleplay>
  <amazon>
    <link name="com.tembrik.fernhollow" uri="amzn://apps/android?p=com.tembrik.fernhollow"/>
    <link name="com.tembrik.tidepools" uri="amzn://apps/android?p=com.tembrik.tidepools"/>
  </amazon>
  <samsung>
    <link name="com.tembrik.fernhollow" uri="samsungapps://ProductDetail/com.tembrik.fernhollow"/>
  </samsung>
  <nook>
    <link name="com.tembrik.fernhollow" uri="nookdetails://2940043310017"/>
    <link name="com.tembrik.book.lanternkeeper" uri="nookdetails://2940043310024"/>
  </nook>
  <desktop>
    <link name="com.tembrik.fernhollow" uri="https://www.amazon.com/gp/mas/dl/android?p=com.tembrik.fernhollow"/>
    <link name="com.tembrik.tidepools" uri="https://www.amazon.com/gp/mas/dl/android?p=com.tembrik.tidepools"/>
  </desktop>
</directLinks>
)";

}  // namespace

// Links are grouped by store, and a link name is repeated with a different uri in each group that
// offers it. The groups are not equally full: googleplay has four links, samsung has one, and both
// books are absent from amazon, samsung and desktop. A name found under one store may therefore
// have no entry under another.
void DirectLinksFile::write(const std::filesystem::path& file) {
    saveXmlText(kDirectLinks, file);
}

}  // namespace contentgen
