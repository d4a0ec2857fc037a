// SPDX-License-Identifier: GPL-3.0-or-later
// The installable site in headless Chromium, served from 127.0.0.1: installable as an app,
// playing with its server gone, replacing its cache with a new build's, and as a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "harness/screen_reading.h"
#include "harness/tmux_driver.h"
#include "web/page_session.h"

namespace web {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path siteDir = POCKET_SITE_DIR;
const fs::path siteParts = POCKET_SITE_PARTS;

std::string fileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The cache a site's service worker keeps its files in, as JSON names it.
std::string cacheOf(const fs::path& site) {
    std::string worker = fileText(site / "service-worker.js");
    const std::string mark = "CACHE_PREFIX + '";
    std::size_t start = worker.find(mark);
    std::size_t end = start == std::string::npos ? start : worker.find('\'', start + mark.size());
    if (end == std::string::npos) {
        return "no cache name in the service worker";
    }
    start += mark.size();
    return "[\"pocketchanger-" + worker.substr(start, end - start) + "\"]";
}

// The setup screen shows, and a player count takes the game on to the winning score.
::testing::AssertionResult plays(PageSession& page) {
    harness::ScreenView setup = page.read().view;
    if (setup.text(harness::questionRow, 1, 37) != harness::playerQuestion) {
        return ::testing::AssertionFailure() << "no setup screen:\n" << setup.picture();
    }
    page.sendKeys({"2"});
    harness::ScreenView next = page.read().view;
    if (next.rowText(harness::questionRow).rfind(harness::amountQuestion, 0) != 0) {
        return ::testing::AssertionFailure() << "the key was not taken:\n" << next.picture();
    }
    return ::testing::AssertionSuccess();
}

// A copy of the site in a folder of its own, which a test may build again.
struct SiteCopy {
    SiteCopy() : folder(fs::temp_directory_path() / ("pocket-site-" + std::to_string(getpid()))) {
        fs::remove_all(folder);
        fs::copy(siteDir, folder);
    }
    ~SiteCopy() { fs::remove_all(folder); }
    fs::path folder;
};

TEST(Site, ChromiumFindsNothingStoppingItsInstall) {
    PageSession page;
    page.openSite(siteDir.string());
    std::vector<std::string> errors = page.installabilityErrors();
    EXPECT_TRUE(errors.empty()) << "first: " << (errors.empty() ? "" : errors.front());

    std::string manifest = page.awaited(
        "fetch('manifest.webmanifest').then((r) => r.json()).then((m) => [m.name, "
        "m.short_name, m.start_url, m.display, m.theme_color, m.background_color])");
    EXPECT_EQ(manifest,
              R"(["Pocketchanger","Pocketchanger","./","standalone","#000000","#000000"])");
    // Each icon is as large as the manifest says.
    std::string icons = page.awaited(
        "fetch('manifest.webmanifest').then((r) => r.json()).then((m) => Promise.all("
        "m.icons.map(async (icon) => { const image = await createImageBitmap(await (await "
        "fetch(icon.src)).blob()); return icon.sizes + '=' + image.width + 'x' + image.height; "
        "})))");
    EXPECT_EQ(icons, R"(["192x192=192x192","512x512=512x512"])");
}

TEST(Site, PlaysWithItsServerGone) {
    PageSession page;
    page.openSite(siteDir.string());
    EXPECT_EQ(page.awaited("caches.keys()"), cacheOf(siteDir));
    page.stopSite();
    EXPECT_EQ(page.awaited("fetch('index.html').then(() => 'served', () => 'refused')"),
              "\"served\"")
        << "the service worker answers for the server";
    page.reload();
    EXPECT_TRUE(plays(page));
    EXPECT_EQ(page.awaited("document.title"), "\"Pocketchanger\"");
}

TEST(Site, ANewBuildReplacesTheOldCacheOnTheNextVisit) {
    SiteCopy site;
    std::string oldCache = cacheOf(site.folder);
    PageSession page;
    page.openSite(site.folder.string());
    ASSERT_EQ(page.awaited("caches.keys()"), oldCache);

    // Another build of the page, written into the served folder as the build writes the site.
    fs::path changed = site.folder.string() + "-page.html";
    std::string text = fileText(POCKET_PAGE);
    std::string title = "<title>Pocketchanger</title>";
    ASSERT_NE(text.find(title), std::string::npos);
    text.replace(text.find(title), title.size(), "<title>Pocketchanger again</title>");
    std::ofstream(changed, std::ios::binary) << text;
    harness::CommandResult build = harness::runCommand(
        {"node", (siteParts / "build_site.mjs").string(), changed.string(),
         (siteParts / "register_service_worker.js").string(),
         (siteParts / "service_worker.js").string(), site.folder.string(),
         (siteParts / "manifest.webmanifest").string(), (siteDir / "icon-192.png").string(),
         (siteDir / "icon-512.png").string()});
    fs::remove(changed);
    ASSERT_EQ(build.status, 0) << build.errors;
    std::string newCache = cacheOf(site.folder);
    ASSERT_NE(newCache, oldCache);

    page.reload();
    std::string caches;
    for (int tries = 0; tries < 200 && caches != newCache; ++tries) {
        std::this_thread::sleep_for(100ms);
        caches = page.awaited("caches.keys()");
    }
    EXPECT_EQ(caches, newCache) << "the old cache was " << oldCache;

    page.stopSite();
    page.reload();
    EXPECT_EQ(page.awaited("document.title"), "\"Pocketchanger again\"");
    EXPECT_TRUE(plays(page));
}

TEST(Site, OpenedAsAFileItPlaysWithoutAServiceWorker) {
    PageSession page;
    page.openFile((siteDir / "index.html").string());
    EXPECT_TRUE(plays(page));
    EXPECT_EQ(page.awaited("location.protocol"), "\"file:\"");
    EXPECT_EQ(page.awaited("navigator.serviceWorker ? navigator.serviceWorker.controller : null"),
              "null");
    EXPECT_FALSE(page.read().status.fault);
}

}  // namespace
}  // namespace web
