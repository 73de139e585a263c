#include "engine/Application.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/ProcessState.h"
#include "engine/Settings.h"
#include "tests/engine/TemporaryFolder.h"

namespace Engine {
namespace {

using Testing::TemporaryFolder;

// The environment variables the platform layer reads; each test sets what it needs and gets the rest back.
const char* const VARIABLES[] = {"HOME", "XDG_DATA_HOME", "VEXALO_DATA_DIR", "VEXALO_CONTENT_DIR", "PATH"};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : VARIABLES) {
            const char* value = std::getenv(name);
            // nullopt marks a variable that was not set. TearDown then removes it instead of
            // leaving it set to an empty string.
            m_saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        ProcessState::TearDown();
    }

    static void Set(const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

    // Stored settings for reachability and OpenURL live in this test's own data folder.
    void UseOwnSettings() { Application::SetPersistentDataPath(m_folder.Path()); }

    std::map<std::string, std::optional<std::string>> m_saved;
    TemporaryFolder m_folder;
};

TEST_F(ApplicationTest, DataPathPrecedence) {
    struct Case {
        const char* what;
        const char* explicitPath;
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // Each row takes away the source that won before it. VEXALO_DATA_DIR is used as it is, while
    // XDG_DATA_HOME and the fallback under HOME get "vexalo" appended; trailing slashes are
    // dropped, so "/data/env//" becomes "/data/env".
    const Case cases[] = {
        {"explicit wins", "/data/cli/", "/data/env", "/xdg", "/home/p", "/data/cli"},
        {"VEXALO_DATA_DIR next", nullptr, "/data/env//", "/xdg", "/home/p", "/data/env"},
        {"then XDG_DATA_HOME", nullptr, nullptr, "/xdg/", "/home/p", "/xdg/vexalo"},
        {"empty variables count as unset", nullptr, "", "", "/home/p", "/home/p/.local/share/vexalo"},
        {"relative XDG_DATA_HOME is ignored", nullptr, nullptr, "rel/xdg", "/home/p/", "/home/p/.local/share/vexalo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the path given explicitly in the first row would win in all the later ones.
        ProcessState::TearDown();
        Set("VEXALO_DATA_DIR", c.dataDir);
        Set("XDG_DATA_HOME", c.xdg);
        Set("HOME", c.home);
        if (c.explicitPath) Application::SetPersistentDataPath(c.explicitPath);
        EXPECT_EQ(Application::PersistentDataPath().string(), c.expected);
    }

    // A fresh process state forgets the folder given on the command line.
    Set("VEXALO_DATA_DIR", "/data/env");
    Application::SetPersistentDataPath("/data/cli");
    ProcessState::TearDown();
    EXPECT_EQ(Application::PersistentDataPath().string(), "/data/env");
}

TEST_F(ApplicationTest, ContentPathPrecedence) {
    Set("VEXALO_CONTENT_DIR", nullptr);
    EXPECT_EQ(Application::ContentPath().string(), VEXALO_TEST_CONTENT_DIR);
    // The variable is looked up at each call: the new value counts at once, with no tear-down in
    // between.
    Set("VEXALO_CONTENT_DIR", "/env/content/");
    EXPECT_EQ(Application::ContentPath().string(), "/env/content");
    Application::SetContentPath("/given/content");
    EXPECT_EQ(Application::ContentPath().string(), "/given/content");
    // An empty path takes back the given one, so the variable decides again.
    Application::SetContentPath("");
    EXPECT_EQ(Application::ContentPath().string(), "/env/content");
}

TEST_F(ApplicationTest, ReachabilityIsAStoredSetting) {
    UseOwnSettings();
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Settings::SetInt("Reachability", 0);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    Settings::SetInt("Reachability", 1);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);

    LogCapture log;
    // A number outside the known values is treated like a missing setting, with a warning that
    // names it.
    Settings::SetInt("Reachability", 9);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(log.Contains("Reachability", LogLevel::Warning));
}

TEST_F(ApplicationTest, OpenURLRefusesAnythingButPlainWebAddresses) {
    UseOwnSettings();
    // Should an address be accepted by mistake, no browser opens during the test. It would leave
    // the "OpenURL: " line that the loop checks for.
    Settings::SetInt("OpenURL.Disabled", 1);
    const char* refused[] = {"file:///etc/passwd",
                             "javascript:alert(1)",
                             "http://a b",
                             "http://",
                             "https://",
                             "ftp://example.com",
                             "",
                             " https://example.com",
                             "http:/example.com",
                             "https://a\nb",
                             "https://a\tb",
                             "https://a\x7f"};
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        LogCapture log;
        EXPECT_FALSE(Application::OpenURL(url));
        EXPECT_FALSE(log.Contains("OpenURL: ", LogLevel::Info));
    }
}

TEST_F(ApplicationTest, OpenURLWhenDisabledOnlyLogs) {
    UseOwnSettings();
    Settings::SetInt("OpenURL.Disabled", 1);
    // An empty PATH: should anything try to start a program, it would fail and OpenURL would say so.
    Set("PATH", "");
    // The scheme is matched in either case, and characters beyond ASCII are accepted, unlike the
    // spaces and control characters refused above.
    for (const char* url : {"https://example.com/privacy?lang=zh-TW&x=%20", "HTTP://EXAMPLE.COM/頻道"}) {
        LogCapture log;
        EXPECT_TRUE(Application::OpenURL(url));
        EXPECT_TRUE(log.Contains(std::string("OpenURL: ") + url, LogLevel::Info));
        EXPECT_FALSE(log.Contains("cannot start"));
    }
}

// The opener gets the address as its one argument, untouched by any shell. A stand-in xdg-open records it.
TEST_F(ApplicationTest, OpenURLStartsTheOpenerWithTheAddressAsItsOnlyArgument) {
    UseOwnSettings();
    const auto bin = m_folder.Path() / "bin";
    const auto record = m_folder.Path() / "opened.txt";
    std::filesystem::create_directories(bin);
    // The script records its argument count, the first argument and "end". It writes to a ".part"
    // file and renames it, so the polling below cannot read a half-written record.
    TemporaryFolder::WriteFile(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" end > '" + record.string() +
                                                     ".part' && mv '" + record.string() + ".part' '" + record.string() +
                                                     "'\n");
    ::chmod((bin / "xdg-open").c_str(), 0755);
    const std::string oldPath = m_saved["PATH"].value_or("/usr/bin:/bin");
    Set("PATH", (bin.string() + ":" + oldPath).c_str());

    // Holds no space, which would be refused, but plenty that a shell would expand or take as
    // quoting. Any such step would change the recorded text.
    const std::string url = "https://example.com/$(touch${IFS}pwned);echo'\"`x`";
    ASSERT_TRUE(Application::OpenURL(url));

    std::optional<std::string> opened;
    // The opener runs as a process of its own, so its record may come later; the wait is about
    // five seconds at most.
    for (int i = 0; i < 500 && !opened; ++i) {
        opened = AtomicFile::Read(record);
        if (!opened) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(opened, "1\n" + url + "\nend\n");
}

TEST_F(ApplicationTest, OpenURLReportsAMissingOpener) {
    UseOwnSettings();
    Set("PATH", m_folder.Path().c_str());
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(log.Contains("xdg-open", LogLevel::Error));
}

}  // namespace
}  // namespace Engine
