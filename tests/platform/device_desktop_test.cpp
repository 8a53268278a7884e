/*
 * Checks the desktop device and file system against real temporary folders. The device keeps its
 * identifier through the file system it is given, so tests create several devices over one folder
 * to stand for successive runs. Reachability and safe area are worked out from the options, which
 * two small helpers fill in. The file system part covers how the data folder is chosen from the
 * environment, and what reading, writing and creating folders return on success and on failure.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "device_test_folder.h"
#include "platform/sdl/desktop_device.h"
#include "platform/sdl/desktop_file_system.h"

namespace {

using sdl::DesktopDevice;
using sdl::DesktopFileSystem;

DesktopDevice::Options Offline(bool offline, std::vector<std::string> servers)
{
    DesktopDevice::Options options;
    options.offline = offline;
    options.serverUrls = std::move(servers);
    return options;
}

// Fixes the display at 540 by 960, so the expected rectangles can be worked out by hand.
DesktopDevice::Options Inset(DesktopDevice::Insets insets)
{
    DesktopDevice::Options options;
    options.safeAreaInsets = insets;
    options.display = {540, 960};
    return options;
}

// Accepts exactly 32 lower-case hexadecimal digits; upper-case letters do not pass.
bool IsHexIdentifier(const std::string& id)
{
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(DesktopDeviceTest, IdentifierIsMadeOnceAndKeptInTheDataFolder)
{
    DeviceTestFolder data;
    DesktopFileSystem files(data.Path());
    // The device is a temporary that is gone after this statement, so a later device can know the
    // identifier only from the file.
    std::string first = DesktopDevice(files, {}).UniqueIdentifier();

    EXPECT_TRUE(IsHexIdentifier(first)) << first;
    // The file ends with a newline that is not part of the identifier, so reading it back has to
    // drop that character.
    EXPECT_EQ(files.ReadFile(data.File("device-id")), first + "\n");
    DesktopDevice later(files, {});
    EXPECT_EQ(later.UniqueIdentifier(), first);
    EXPECT_EQ(later.UniqueIdentifier(), first);

    DeviceTestFolder otherData;
    DesktopFileSystem otherFiles(otherData.Path());
    // Another data folder gets another identifier, so it belongs to the folder and not to the
    // machine.
    EXPECT_NE(DesktopDevice(otherFiles, {}).UniqueIdentifier(), first);
}

TEST(DesktopDeviceTest, UnreadableIdentifierFileIsReplaced)
{
    // The last value has the right length but upper-case letters, so handing it back unchanged
    // would fail the check.
    for (std::string stored : {"", "not-an-id\n", "ABCDEF0123456789ABCDEF0123456789"}) {
        DeviceTestFolder data;
        DesktopFileSystem files(data.Path());
        files.WriteFile(data.File("device-id"), stored);

        std::string id = DesktopDevice(files, {}).UniqueIdentifier();
        EXPECT_TRUE(IsHexIdentifier(id)) << stored;
        // A second device must see the same value, which shows the replacement was written to the
        // folder and not just returned.
        EXPECT_EQ(DesktopDevice(files, {}).UniqueIdentifier(), id) << stored;
    }
}

TEST(DesktopDeviceTest, ReachabilityFollowsOfflineAndLocalServers)
{
    DeviceTestFolder data;
    DesktopFileSystem files(data.Path());
    // Offline wins even when a local server is configured. The last two rows name only this
    // machine, by loopback address, localhost or file address, with ports, paths, a user part and
    // capitals that the host check has to see past.
    struct Case {
        bool offline;
        std::vector<std::string> servers;
        bool reachable;
    } cases[] = {
        {true, {}, false},
        {true, {"http://127.0.0.1:8080"}, false},
        {false, {}, true},
        {false, {"http://127.0.0.1:8080", "http://localhost/", "https://[::1]:9/x", "file:///srv/x"}, true},
        {false, {"http://user@LOCALHOST:1/a"}, true},
    };
    for (const Case& c : cases) {
        DesktopDevice device(files, Offline(c.offline, c.servers));
        EXPECT_EQ(device.IsNetworkReachable(), c.reachable) << c.offline << " " << c.servers.size();
    }
}

TEST(DesktopDeviceTest, SafeAreaIsTheDisplayLessItsInsetsFromTheBottomLeft)
{
    DeviceTestFolder data;
    DesktopFileSystem files(data.Path());
    DesktopDevice whole(files, Inset({}));
    EXPECT_EQ(whole.SafeArea(), (engine::Rect{0, 0, 540, 960}));

    DesktopDevice inset(files, Inset({10, 20, 30, 40}));
    // The insets are left, top, right, bottom, and y counts from the bottom: x is 10, y is 40, the
    // width 540 - 10 - 30 = 500 and the height 960 - 20 - 40 = 900.
    EXPECT_EQ(inset.SafeArea(), (engine::Rect{10, 40, 500, 900}));

    // The source takes over from the size in the options, while the insets stay as they are and do
    // not scale: 1080 - 40 = 1040 and 1920 - 60 = 1860.
    inset.SetDisplaySource([] { return services::DisplaySize{1080, 1920}; });
    EXPECT_EQ(inset.Display(), (services::DisplaySize{1080, 1920}));
    EXPECT_EQ(inset.SafeArea(), (engine::Rect{10, 40, 1040, 1860}));

    DesktopDevice tooMuch(files, Inset({400, 0, 400, 0}));
    // 540 - 800 would be negative, so the width is held at 0.
    EXPECT_EQ(tooMuch.SafeArea().width, 0);
}

// Puts an environment variable back as it was.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name)
    {
        const char* value = std::getenv(name);
        // Copied because a later setenv may invalidate the pointer from getenv. An empty optional
        // records that the variable was not set, which differs from being set to an empty string.
        if (value) value_ = value;
    }
    ~SavedVariable()
    {
        if (value_)
            setenv(name_, value_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> value_;
};

TEST(DesktopFileSystemTest, DataFolderComesFromTheXdgDataHomeUnlessGiven)
{
    SavedVariable savedDataHome("XDG_DATA_HOME");
    SavedVariable savedHome("HOME");
    DeviceTestFolder home;
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    EXPECT_EQ(DesktopFileSystem::DefaultDataPath(), home.Path() + "/trivexa");
    // A relative XDG_DATA_HOME is ignored, so the path falls back to the one under HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", home.Path().c_str(), 1);
    EXPECT_EQ(DesktopFileSystem::DefaultDataPath(), home.Path() + "/.local/share/trivexa");
    unsetenv("XDG_DATA_HOME");

    DesktopFileSystem files(home.File("given"));
    EXPECT_EQ(files.PersistentDataPath(), home.File("given"));
    // Nothing here created this folder beforehand, so constructing the file system must have done
    // it.
    EXPECT_TRUE(files.Exists(home.File("given")));
    EXPECT_TRUE(files.Exists(files.TemporaryCachePath()));
}

TEST(DesktopFileSystemTest, WholeFilesAndDirectories)
{
    DeviceTestFolder data;
    DesktopFileSystem files(data.Path());
    std::string folder = data.File("QuizGame/Flag");
    // The length is passed because the bytes include a zero, at which a plain C string would end.
    const std::string bytes("\x89PNG\0\xff", 6);

    EXPECT_TRUE(files.CreateDirectories(folder));
    // Folders that already exist count as success, so callers need not check first.
    EXPECT_TRUE(files.CreateDirectories(folder));
    EXPECT_TRUE(files.WriteFile(folder + "/India.png", bytes));
    EXPECT_EQ(files.ReadFile(folder + "/India.png"), bytes);
    // One byte over six: the read below must give just that byte, with no rest of the old content.
    EXPECT_TRUE(files.WriteFile(folder + "/India.png", "x"));
    EXPECT_EQ(files.ReadFile(folder + "/India.png"), "x");

    EXPECT_FALSE(files.ReadFile(folder + "/none.png").has_value());
    // A folder gives no value, as a missing file does, and not an empty string.
    EXPECT_FALSE(files.ReadFile(folder).has_value());
    // Writing does not create missing parent folders; CreateDirectories has to come first.
    EXPECT_FALSE(files.WriteFile(data.File("missing/a.png"), "x"));
    EXPECT_FALSE(files.CreateDirectories(folder + "/India.png/sub"));
}

}  // namespace
