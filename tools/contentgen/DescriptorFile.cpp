#include "DescriptorFile.h"

#include "XmlFile.h"

namespace contentgen {

namespace {

// Desktop build: desktop store context (no `ctx`), a phone-sized 480 x 800 window, the test
// rewarded video instead of ad networks, the host variables the game and the overlays read,
// and the promotion overlays with the desktop build's test panels. It names no
// server (no `dsu`, `gdu` or `apb`), so the device store keeps its data on this machine and no
// install is reported.
constexpr const char* kDescriptor = R"(<application>
  <id>moss.lantern</id>
  <filename>MossLantern</filename>
  <name>Moss Lantern</name>
  <versionNumber>0.1.0</versionNumber>
  <initialWindow>
    <title>Moss Lantern</title>
    <renderMode>gpu</renderMode>
    <depthAndStencil>true</depthAndStencil>
    <aspectRatio>portrait</aspectRatio>
    <autoOrients>false</autoOrients>
    <fullScreen>false</fullScreen>
    <visible>true</visible>
  </initialWindow>
  <description>
    <text lang="wid">480</text>
    <text lang="hei">800</text>
    <text lang="stg">noScale</text>
    <text lang="qua">high</text>
    <text lang="trv"></text>
    <text lang="var">showQuitButtons,true|showMoreGamesButtons,true|showLeaderboardButtons,false|showGlimmerfold,true|showPlumCrest,false|notifyChannel,notifyMossLantern|channelName,Moss Lantern</text>
    <text lang="ovr">crossPromo;notifyDynamic;quickLaunch;testMessage;rewardedVideoTest</text>
    <text lang="idc">kit.box15</text>
  </description>
</application>
)";

}  // namespace

void DescriptorFile::write(const std::filesystem::path& file) {
    saveXmlText(kDescriptor, file);
}

}  // namespace contentgen
