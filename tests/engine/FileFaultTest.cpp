// Faults of the files a conversion and a settings save touch: every one ends in a clear failure,
// never in "Processing Complete", and nothing the user had is lost. Root is stopped by no permission
// bit, so the permission cases skip when the tests run as root; the other faults hold for root too.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <new>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/TestFiles.h"
#include "tests/support/TestForms.h"
#include "text/StringTable.h"
#include "base/LineReader.h"
#include "cli/ConvertCommand.h"
#include "engine/OutputFile.h"
#include "engine/ProcessCommand.h"
#include "engine/TreeDataConverter.h"
#include "settings/FormSettings.h"
#include "settings/SettingsFile.h"

namespace {

constexpr char kInventory[] = "DF,10\nWP,12.5\nDF,7\n";
constexpr char kOldOutput[] = "old records\r\n";  // an output that a run must leave whole
constexpr char kSkipAsRoot[] = "running as root: permission bits do not stop root";

// Limits the size a file may grow to, as a full disk would, for as long as it lives. The signal
// that exceeding it raises is ignored, so the write fails with EFBIG instead.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    sighandler_t previousHandler_;
};

class FileFaultTest : public ::testing::Test {
protected:
    // A delimited inventory with the species in field 1 and the DBH in field 2.
    FormSettings Form(const std::string& input, const std::string& output) const {
        return DelimitedForm(input, output, {TreeAttribute::SpeciesCode, TreeAttribute::Dbh});
    }

    std::string Input() const { return folder_.Write("inventory.csv", kInventory); }
    // An inventory of `records` lines, for runs that last long enough to be interrupted.
    std::string LongInput(int records) const {
        std::string inventory;
        for (int k = 0; k < records; ++k) inventory += "DF,10\n";
        return folder_.Write("inventory.csv", inventory);
    }
    std::string OldOutput() const { return folder_.Write("out.grm", kOldOutput); }

    // Files in the folder other than the given ones: leftovers of a failed save.
    int FilesBesides(std::initializer_list<std::string> expected) const {
        int others = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            const std::string name = entry.path().filename().string();
            if (std::find(expected.begin(), expected.end(), name) == expected.end()) ++others;
        }
        return others;
    }

    TempDir folder_;
};

struct OutputFault {
    const char* what;
    std::string (*output)(const TempDir& folder);
    const char* reason;  // the system's words in the message's detail
};

const OutputFault kOutputFaults[] = {
    {"a full device", [](const TempDir&) { return std::string("/dev/full"); }, "No space left on device"},
    {"a folder that does not exist", [](const TempDir& f) { return f.File("missing/out.grm"); },
     "No such file or directory"},
    {"a path whose folder is a regular file", [](const TempDir& f) { return f.Write("plain", "x") + "/out.grm"; },
     "Not a directory"},
    {"an existing folder",
     [](const TempDir& f) {
         std::filesystem::create_directory(f.File("folder.grm"));
         return f.File("folder.grm");
     },
     "Is a directory"},
};

TEST_F(FileFaultTest, AnOutputThatCannotBeWrittenIsAnError) {
    for (const OutputFault& fault : kOutputFaults) {
        SCOPED_TRACE(fault.what);
        TreeDataConverter converter;
        const ProcessMessage message = RunProcessCommand(Form(Input(), fault.output(folder_)), &converter);
        EXPECT_TRUE(message.ran);
        EXPECT_EQ(message.result, ConversionOutputFailed);
        EXPECT_EQ(message.text, "Output Data File could not be written.");
        EXPECT_EQ(message.title, "Error");
        EXPECT_NE(message.detail.find(fault.reason), std::string::npos) << message.detail;
        EXPECT_EQ(ReadBytes(folder_.File("inventory.csv")), kInventory);
    }
}

TEST_F(FileFaultTest, AnOutputThatFillsTheDiskPartWayIsAnError) {
    const std::string input = LongInput(5000);
    TreeDataConverter converter;
    ProcessMessage message;
    {
        const FileSizeLimit limit(4096);
        message = RunProcessCommand(Form(input, folder_.File("out.grm")), &converter);
    }
    EXPECT_EQ(message.result, ConversionOutputFailed);
    EXPECT_NE(message.detail.find("File too large"), std::string::npos) << message.detail;
    EXPECT_EQ(FilesBesides({"inventory.csv"}), 0);

    // Over an old output: the old output survives whole.
    const std::string output = OldOutput();
    {
        const FileSizeLimit limit(4096);
        message = RunProcessCommand(Form(input, output), &converter);
    }
    EXPECT_EQ(message.result, ConversionOutputFailed);
    EXPECT_EQ(ReadBytes(output), kOldOutput);
    EXPECT_EQ(FilesBesides({"inventory.csv", "out.grm"}), 0);
}

// Process on an input that is a pipe nobody writes to: the check of the input passes at once, the
// run waits, and Cancel ends it with the old output as it was.
TEST_F(FileFaultTest, CancelEndsARunWaitingOnAPipeWithoutAWriter) {
    const std::string fifo = folder_.File("pipe.csv");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string output = OldOutput();
    alarm(30);  // a run that never ends fails the test instead of hanging it
    std::atomic<bool> cancel{false};
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel = true;
    });
    TreeDataConverter converter;
    converter.SetCancelFlag(&cancel);
    const ProcessMessage message = RunProcessCommand(Form(fifo, output), &converter);
    canceller.join();
    alarm(0);
    EXPECT_TRUE(message.ran);
    EXPECT_EQ(message.text, "Processing cancelled.");
    EXPECT_EQ(ReadBytes(output), kOldOutput);
    EXPECT_EQ(FilesBesides({"pipe.csv", "out.grm"}), 0);
}

// Pipes and devices as outputs are written directly.
TEST_F(FileFaultTest, AnOutputThatIsAPipeIsWrittenDirectly) {
    const std::string fifo = folder_.File("records");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = ReadBytes(fifo); });
    TreeDataConverter converter;
    const ProcessMessage message = RunProcessCommand(Form(Input(), fifo), &converter);
    reader.join();
    EXPECT_EQ(message.text, LoadResourceString(kProcessingCompleteMessage));
    EXPECT_EQ(received.size(), 3u * 51);
    EXPECT_EQ(RunProcessCommand(Form(Input(), "/dev/null"), &converter).text,
              LoadResourceString(kProcessingCompleteMessage));
    EXPECT_EQ(FilesBesides({"records", "inventory.csv"}), 0);
}

// Another program cuts the input short during the run (here at the first progress report): the run
// ends as an input failure, not "Processing Complete", and the old output stays.
TEST_F(FileFaultTest, AnInputCutShortDuringTheRunIsAnError) {
    const std::string input = LongInput(200000);
    const std::string output = OldOutput();
    TreeDataConverter converter;
    converter.SetProgressObserver([&](const RunProgress&) { truncate(input.c_str(), 300000); });
    const ProcessMessage message = RunProcessCommand(Form(input, output), &converter);
    EXPECT_EQ(message.result, ConversionInputFailed);
    EXPECT_EQ(message.text, "Input Data File could not be read.");
    EXPECT_NE(message.detail.find("became shorter while it was read"), std::string::npos) << message.detail;
    EXPECT_EQ(ReadBytes(output), kOldOutput);
    EXPECT_EQ(FilesBesides({"inventory.csv", "out.grm"}), 0);
}

// Memory runs out in the middle of a run (here: the progress report's allocation fails): the
// exception leaves the engine, and on its way the temporary output goes and the old one stays.
TEST_F(FileFaultTest, RunningOutOfMemoryDuringARunKeepsTheOldOutput) {
    const std::string input = LongInput(40000);
    const std::string output = OldOutput();
    TreeDataConverter converter;
    converter.SetProgressObserver([](const RunProgress&) { throw std::bad_alloc(); });
    EXPECT_THROW(RunProcessCommand(Form(input, output), &converter), std::bad_alloc);
    EXPECT_EQ(ReadBytes(output), kOldOutput);
    EXPECT_EQ(FilesBesides({"inventory.csv", "out.grm"}), 0);
}

TEST_F(FileFaultTest, AnOutputInAFolderWithoutWritePermissionIsAnError) {
    if (RunningAsRoot()) GTEST_SKIP() << kSkipAsRoot;
    const std::string locked = folder_.File("locked");
    std::filesystem::create_directory(locked);
    chmod(locked.c_str(), 0555);
    TreeDataConverter converter;
    const ProcessMessage message = RunProcessCommand(Form(Input(), locked + "/out.grm"), &converter);
    EXPECT_EQ(message.result, ConversionOutputFailed);
    EXPECT_NE(message.detail.find("Permission denied"), std::string::npos) << message.detail;
}

TEST_F(FileFaultTest, TheCommandLineConverterFailsOnAFullDevice) {
    TreeDataConverter settings;
    FormSettings form = Form("", "");
    CopyFormToResponses(form, &settings.responses());
    const std::string settingsPath = folder_.File("inventory.fmt");
    ASSERT_TRUE(settings.SaveSettings(settingsPath).ok);
    std::ostringstream out, err;
    EXPECT_EQ(RunConvertCommand({settingsPath, Input(), "/dev/full"}, out, err), kExitOtherFailure);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("Output Data File could not be written."), std::string::npos) << err.str();
}

TEST_F(FileFaultTest, AnInputThatIsAFolderIsNotFoundAndTouchesNoOutput) {
    const std::string input = folder_.File("inventory.csv");
    std::filesystem::create_directory(input);
    const std::string output = OldOutput();
    TreeDataConverter converter;
    EXPECT_EQ(RunProcessCommand(Form(input, output), &converter).text, "Input Data File not found.");
    EXPECT_EQ(converter.Convert(BuildConversionRequest(Form(input, output))), ConversionInputFailed);
    EXPECT_NE(converter.report().error.find("Is a directory"), std::string::npos) << converter.report().error;
    EXPECT_EQ(ReadBytes(output), kOldOutput);
}

TEST_F(FileFaultTest, AnUnreadableInputIsNotFound) {
    if (RunningAsRoot()) GTEST_SKIP() << kSkipAsRoot;
    const std::string input = Input();
    chmod(input.c_str(), 0);
    const std::string output = folder_.File("out.grm");
    TreeDataConverter converter;
    EXPECT_EQ(RunProcessCommand(Form(input, output), &converter).text, "Input Data File not found.");
    EXPECT_EQ(converter.Convert(BuildConversionRequest(Form(input, output))), ConversionInputFailed);
    EXPECT_NE(converter.report().error.find("Permission denied"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(output));
}

// The checks of the Process command passed; then, before the run, the input went away or became a
// folder. The run reports it and leaves an earlier output as it was.
TEST_F(FileFaultTest, AnInputGoneBetweenTheChecksAndTheRunIsAnError) {
    const struct {
        const char* what;
        void (*change)(const std::string& input);
    } kChanges[] = {
        {"removed", [](const std::string& input) { std::filesystem::remove(input); }},
        {"replaced by a folder",
         [](const std::string& input) {
             std::filesystem::remove(input);
             std::filesystem::create_directory(input);
         }},
    };
    for (const auto& change : kChanges) {
        SCOPED_TRACE(change.what);
        const std::string input = Input();
        const std::string output = OldOutput();
        const ConversionRequest request = BuildConversionRequest(Form(input, output));
        change.change(input);
        TreeDataConverter converter;
        const int result = converter.Convert(request);
        EXPECT_EQ(result, ConversionInputFailed);
        EXPECT_EQ(ConversionMessage(result, converter.report()).text, "Input Data File could not be read.");
        EXPECT_EQ(ReadBytes(output), kOldOutput);
        std::filesystem::remove_all(input);
    }
}

// A file that opens but cannot be read (the process's own memory from address 0 gives EIO): the
// run ends as an input failure and the old output stays.
TEST_F(FileFaultTest, AnInputThatFailsWhileBeingReadIsAnError) {
    const std::string output = OldOutput();
    TreeDataConverter converter;
    const int result = converter.Convert(BuildConversionRequest(Form("/proc/self/mem", output)));
    EXPECT_EQ(result, ConversionInputFailed);
    EXPECT_NE(converter.report().error.find("Input/output error"), std::string::npos) << converter.report().error;
    EXPECT_EQ(ConversionMessage(result, converter.report()).text, "Input Data File could not be read.");
    EXPECT_EQ(ReadBytes(output), kOldOutput);
    EXPECT_EQ(FilesBesides({"out.grm"}), 0);
}

TEST_F(FileFaultTest, AnOutputThatIsTheInputThroughALinkIsRefused) {
    const struct {
        const char* what;
        int (*link)(const char* target, const char* name);
    } kLinks[] = {
        {"symbolic link", symlink},
        {"hard link", link},
    };
    for (const auto& kind : kLinks) {
        SCOPED_TRACE(kind.what);
        const std::string input = Input();
        const std::string output = folder_.File("out.grm");
        ASSERT_EQ(kind.link(input.c_str(), output.c_str()), 0);
        TreeDataConverter converter;
        const ProcessMessage message = RunProcessCommand(Form(input, output), &converter);
        EXPECT_EQ(message.text, "The Output File Name names the Input Data File. Choose another output file.");
        EXPECT_FALSE(message.ran);
        EXPECT_EQ(converter.Convert(BuildConversionRequest(Form(input, output))), ConversionSameFile);
        EXPECT_EQ(ReadBytes(input), kInventory);
        std::filesystem::remove(output);
    }
}

struct SaveFault {
    const char* what;
    std::string (*target)(const TempDir& folder);
};

const SaveFault kSaveFaults[] = {
    {"a folder that does not exist", [](const TempDir& f) { return f.File("missing/inventory.fmt"); }},
    {"a path whose folder is a regular file",
     [](const TempDir& f) { return f.Write("plain", "x") + "/inventory.fmt"; }},
    {"an existing folder",
     [](const TempDir& f) {
         std::filesystem::create_directory(f.File("folder.fmt"));
         return f.File("folder.fmt");
     }},
};

TEST_F(FileFaultTest, ASettingsSaveThatCannotBeWrittenIsReported) {
    for (const SaveFault& fault : kSaveFaults) {
        SCOPED_TRACE(fault.what);
        TreeDataConverter converter;
        const std::string target = fault.target(folder_);
        const SaveResult saved = converter.SaveSettings(target);
        EXPECT_FALSE(saved.ok);
        EXPECT_NE(saved.error.find(target), std::string::npos) << saved.error;
        EXPECT_EQ(FilesBesides({"plain", "folder.fmt"}), 0);
    }
}

// A settings file written over an old one that fails part way leaves the old one whole.
TEST_F(FileFaultTest, ASettingsSaveThatFillsTheDiskKeepsTheOldFile) {
    TreeDataConverter converter;
    const std::string target = folder_.File("inventory.fmt");
    ASSERT_TRUE(converter.SaveSettings(target).ok);
    const std::string old = ReadBytes(target);
    for (int row = 0; row < kSpeciesRowCount; ++row) converter.definitions().SetSpeciesCodes(row, "a,b,c,d,e,f");
    SaveResult saved;
    {
        const FileSizeLimit limit(old.size());
        saved = converter.SaveSettings(target);
    }
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.error.find("File too large"), std::string::npos) << saved.error;
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(FilesBesides({"inventory.fmt"}), 0);
}

// The temporary file's name keeps to the folder's limit of 255 bytes for every settings name.
TEST_F(FileFaultTest, SettingsNamesUpToTheNameLimitSave) {
    TreeDataConverter converter;
    for (size_t length = 249; length <= 255; ++length) {
        const std::string target = folder_.File(std::string(length - 4, 's') + ".fmt");
        const SaveResult saved = converter.SaveSettings(target);
        EXPECT_TRUE(saved.ok) << length << ": " << saved.error;
        EXPECT_TRUE(converter.LoadSettings(target)) << length;
    }
    EXPECT_EQ(FilesBesides({}), 7);
}

TEST_F(FileFaultTest, ASettingsSaveIntoAReadOnlyFolderKeepsTheOldFile) {
    if (RunningAsRoot()) GTEST_SKIP() << kSkipAsRoot;
    TreeDataConverter converter;
    const std::string target = folder_.File("inventory.fmt");
    ASSERT_TRUE(converter.SaveSettings(target).ok);
    const std::string old = ReadBytes(target);
    converter.definitions().SetVariantIndex(3);
    chmod(folder_.path().c_str(), 0555);
    const SaveResult saved = converter.SaveSettings(target);
    chmod(folder_.path().c_str(), 0755);
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.error.find("Permission denied"), std::string::npos) << saved.error;
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(FilesBesides({"inventory.fmt"}), 0);
}

// The definitions, the responses and the lookups of a converter that a rejected load left alone.
void ExpectUnchanged(const TreeDataConverter& converter) {
    EXPECT_EQ(converter.definitions().GetStatusCodes(StatusClass::Live), "L");
    EXPECT_EQ(converter.definitions().GetVariantIndex(), kDefaultVariantIndex);
    EXPECT_EQ(converter.definitions().TranslateStatus("L"), "1");
}

// A converter whose live status code is L (a converter keeps its threads: it is never moved).
void GiveLiveCodeL(TreeDataConverter* converter) {
    converter->definitions().SetStatusCodes(StatusClass::Live, "L");
    converter->definitions().RebuildTables();
}

TEST_F(FileFaultTest, ASettingsFileThatCannotBeReadChangesNothing) {
    const std::string folder = folder_.File("folder.fmt");
    std::filesystem::create_directory(folder);
    for (const std::string& path : {folder, folder_.File("missing.fmt")}) {
        SCOPED_TRACE(path);
        TreeDataConverter converter;
        GiveLiveCodeL(&converter);
        EXPECT_FALSE(converter.LoadSettings(path));
        ExpectUnchanged(converter);
    }
}

TEST_F(FileFaultTest, AnUnreadableSettingsFileChangesNothing) {
    if (RunningAsRoot()) GTEST_SKIP() << kSkipAsRoot;
    TreeDataConverter other;
    other.definitions().SetVariantIndex(3);
    const std::string path = folder_.File("unreadable.fmt");
    ASSERT_TRUE(other.SaveSettings(path).ok);
    chmod(path.c_str(), 0);
    TreeDataConverter converter;
    GiveLiveCodeL(&converter);
    EXPECT_FALSE(converter.LoadSettings(path));
    ExpectUnchanged(converter);
}

}  // namespace
