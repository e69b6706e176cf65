// The folder of working copies: private, owned by the program that writes them, taken over
// only once their program no longer runs, and left empty by a clean end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/RecoveryStore.h"
#include "engine/AtomicFileWriter.h"
#include "engine/CorvellaPDB.h"
#include "support/ScopedEnvironment.h"
#include "support/TestDatabases.h"

namespace corvella::test {
namespace {

namespace fs = std::filesystem;

// Directory iteration has no fixed order, so the bare names are sorted; two listings of the same
// folder then compare the same way.
std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Slot 0 is the sole defined field and the text its sole value. A test that loads a copy can
// therefore tell from this one text which program wrote it.
CorvellaPDB SmallDatabase(const std::string& text) {
  CorvellaPDB database;
  DefineFields(database, {{0, FieldType::Text, "Name", std::nullopt}});
  AddTestRecord(database, {{0, text}});
  database.SetDatabaseName("Small");
  return database;
}

// A program that writes one copy and ends without any clean-up, as a crash does: the
// system lets go of its lock.  With keepRunning it waits until its pipe is closed.
class OtherProgram {
 public:
  OtherProgram(const fs::path& folder, const std::string& originalPath, bool keepRunning) {
    // Two pipes connect the processes: "ready" carries the child's one-character verdict to the
    // parent, and "hold" keeps the child alive until the parent closes its end.
    int ready[2];
    int hold[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(hold), 0);
    pid_ = ::fork();
    // The child first closes the pipe ends it does not use. If it kept its own write end of
    // "hold", its read there would never see end of file, and End() would wait for ever.
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(hold[1]);
      RecoveryStore store(folder);
      bool ok = store.Open();
      CorvellaPDB database = SmallDatabase("from " + originalPath);
      // WriteCopy is tried only when Open succeeded; either failure reaches the parent as '0'.
      ok = ok && store.WriteCopy(store.NewCopyName(), database.TakeSnapshot(), originalPath);
      const char answer = ok ? '1' : '0';
      (void)!::write(ready[1], &answer, 1);
      char byte;
      // Nothing is ever written to "hold", so this read blocks until End() closes the other end
      // and then returns 0.
      if (keepRunning) (void)!::read(hold[0], &byte, 1);
      ::_exit(0);  // no destructor runs: the copy stays
    }
    ::close(ready[1]);
    ::close(hold[0]);
    holdOpen_ = hold[1];
    char answer = '0';
    // This waits until the child has written its copy, so the copy exists once the constructor
    // returns. Because the parent has closed its own write end of "ready", a child that dies early
    // gives a read of 0 bytes and a failed expectation instead of a hang.
    EXPECT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(answer, '1');
    // Waiting for the child here means that its process is gone, and its lock with it, before the
    // test goes on.
    if (!keepRunning) End();
  }
  ~OtherProgram() { End(); }
  void End() {
    // After the first call pid_ is -1, so the destructor may call End() again. The check also
    // covers a failed fork: waitpid with -1 would wait for any child of the test program.
    if (pid_ <= 0) return;
    ::close(holdOpen_);
    // The pipe must be closed before the wait, since a child kept running leaves its read only at
    // end of file.
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int holdOpen_ = -1;
};

TEST(RecoveryStore, TheFolderFollowsXdgStateHomeAndFallsBackToTheHomeFolder) {
  {
    ScopedEnvironment state("XDG_STATE_HOME", "/srv/state");
    EXPECT_EQ(RecoveryStore::DefaultFolder(), fs::path("/srv/state/corvella/recovery"));
  }
  ScopedEnvironment home("HOME", "/home/someone");
  // An empty value and a relative path both count as no setting, so each gives the folder below
  // HOME.
  for (const char* ignored : {"", "relative/state"}) {
    ScopedEnvironment state("XDG_STATE_HOME", ignored);
    EXPECT_EQ(RecoveryStore::DefaultFolder(),
              fs::path("/home/someone/.local/state/corvella/recovery"))
        << ignored;
  }
}

TEST(RecoveryStore, TheFolderIsPrivateAndAFolderThatIsNotOursIsRefused) {
  TempFolder temp;
  // None of these three levels exists yet, so Open has to create the parents as well as the folder
  // itself.
  const fs::path folder = temp.Path() / "state" / "corvella" / "recovery";
  {
    RecoveryStore store(folder);
    ASSERT_TRUE(store.Open());
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions: all for the owner,
    // none for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
  // Made open to others meanwhile: taken back.
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  {
    RecoveryStore store(folder);
    ASSERT_TRUE(store.Open());
    struct stat info {};
    ::stat(folder.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
  // A link in place of the folder is never followed.
  const fs::path linked = temp.Path() / "linked";
  // The link leads to the very folder that Open has just accepted, so the refusal can come only
  // from the link.
  fs::create_symlink(folder, linked);
  RecoveryStore store(linked);
  EXPECT_FALSE(store.Open());
}

TEST(RecoveryStore, ACopyIsTheDatabaseAsSavedAndACleanEndLeavesNothing) {
  TempFolder temp;
  const fs::path folder = temp.Path() / "recovery";
  CorvellaPDB database = SmallDatabase("kept");
  database.SetModified(true);
  {
    RecoveryStore store(folder);
    ASSERT_TRUE(store.Open());
    const std::string name = store.NewCopyName();
    ASSERT_TRUE(store.WriteCopy(name, database.TakeSnapshot(), "/data/Small.PDB"));
    // The file beside the copy holds the original path and nothing else, not even a line end.
    EXPECT_EQ(ReadFileBytes((folder / (name + ".path")).string()), "/data/Small.PDB");
    // What Save would write, the modification date (set by Save) apart.
    std::vector<std::uint8_t> saved = database.SaveToBytes();
    const std::string copy = ReadFileBytes((folder / (name + ".PDB")).string());
    ASSERT_EQ(copy.size(), saved.size());
    // Bytes 40 to 43 are the header's modification date. Taking them over from the copy lets the
    // comparison below cover all other bytes.
    std::copy_n(copy.begin() + 40, 4, saved.begin() + 40);
    EXPECT_EQ(copy, std::string(saved.begin(), saved.end()));
    store.RemoveCopy(name);
    // RemoveCopy has to take both the .PDB and the .path file, or more than one name would be
    // left.
    EXPECT_EQ(FileNames(folder).size(), 1u) << "only the lock";
    // This copy is deliberately left in place when the store goes out of scope, so the empty
    // folder below shows that the destructor removes remaining copies as well as the lock.
    store.WriteCopy(store.NewCopyName(), database.TakeSnapshot(), "/data/Small.PDB");
  }
  EXPECT_TRUE(FileNames(folder).empty());
}

TEST(RecoveryStore, ARunningProgramsCopiesAreNeverTaken) {
  TempFolder temp;
  const fs::path folder = temp.Path() / "recovery";
  OtherProgram running(folder, "/data/A.PDB", true);
  RecoveryStore store(folder);
  ASSERT_TRUE(store.Open());
  // The child is still blocked on its pipe and holds its lock, so its copy does not count as an
  // orphan.
  EXPECT_TRUE(store.TakeOrphans().empty());
  running.End();  // it dies without cleaning up
  const std::vector<RecoveryStore::Copy> copies = store.TakeOrphans();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].originalPath, "/data/A.PDB");
  CorvellaPDB loaded;
  // The copy has to load as an ordinary database, and its text contains the path given to the
  // child, which shows whose data it is.
  ASSERT_TRUE(loaded.LoadFromFile(copies[0].file.string()));
  std::string text;
  loaded.GetFieldText(0, 0, text);
  EXPECT_EQ(text, "from /data/A.PDB");
}

TEST(RecoveryStore, TwoStartingProgramsNeverTakeTheSameCopies) {
  TempFolder temp;
  const fs::path folder = temp.Path() / "recovery";
  { OtherProgram crashed(folder, "/data/B.PDB", false); }
  // Two stores in one process play the two programs, so the exclusion has to work between stores
  // and not merely between processes.
  RecoveryStore first(folder);
  RecoveryStore second(folder);
  ASSERT_TRUE(first.Open());
  ASSERT_TRUE(second.Open());
  ASSERT_EQ(first.TakeOrphans().size(), 1u);
  EXPECT_TRUE(second.TakeOrphans().empty()) << "the first one is offering them";
  // Left alone (the question was closed): offered again, here to the second program.
  first.ReleaseOrphans();
  const std::vector<RecoveryStore::Copy> copies = second.TakeOrphans();
  ASSERT_EQ(copies.size(), 1u);
  // Discard is followed by ReleaseOrphans and by closing both stores before the folder is listed,
  // because an open store keeps a lock file of its own there.
  second.Discard(copies[0]);
  second.ReleaseOrphans();
  first.Close();
  second.Close();
  EXPECT_TRUE(FileNames(folder).empty()) << "the dead program's lock went with its copies";
}

TEST(RecoveryStore, AnAdoptedCopyBelongsToTheNewProgram) {
  TempFolder temp;
  const fs::path folder = temp.Path() / "recovery";
  { OtherProgram crashed(folder, "/data/C.PDB", false); }
  RecoveryStore store(folder);
  ASSERT_TRUE(store.Open());
  const std::vector<RecoveryStore::Copy> copies = store.TakeOrphans();
  ASSERT_EQ(copies.size(), 1u);
  // Adopt gives the name under which the copy now belongs to this store. The two files are looked
  // up after ReleaseOrphans, so letting go of the dead program's files must not take the adopted
  // ones along.
  const std::optional<std::string> adopted = store.Adopt(copies[0]);
  ASSERT_TRUE(adopted);
  store.ReleaseOrphans();
  EXPECT_EQ(ReadFileBytes((folder / (*adopted + ".path")).string()), "/data/C.PDB");
  EXPECT_TRUE(fs::exists(folder / (*adopted + ".PDB")));
  // Another program does not see it while this one runs.
  RecoveryStore other(folder);
  ASSERT_TRUE(other.Open());
  // Nothing is left to offer: the adopted copy is under the lock of a running store, and the dead
  // program's own copy is gone.
  EXPECT_TRUE(other.TakeOrphans().empty());
}

TEST(RecoveryStore, HalfWrittenFilesOfADeadProgramAreCleanedUp) {
  TempFolder temp;
  const fs::path folder = temp.Path() / "recovery";
  { OtherProgram crashed(folder, "/data/D.PDB", false); }
  std::string owner;
  // The folder holds only the dead program's files here, and their names share the part before the
  // first dot, so whichever name comes last gives the right owner.
  for (const std::string& name : FileNames(folder)) owner = name.substr(0, name.find('.'));
  // Three files are planted: an unfinished temporary file, a path file whose .PDB was never
  // written, and one that does not follow the naming at all.
  temp.Write("recovery/" + owner + ".7.PDB.tmp-abcdef", "half");
  temp.Write("recovery/" + owner + ".8.path", "/data/never-written.PDB");
  temp.Write("recovery/notes.txt", "not ours");
  RecoveryStore store(folder);
  ASSERT_TRUE(store.Open());
  // Only the complete copy counts; the lone .8.path offers nothing to recover.
  EXPECT_EQ(store.TakeOrphans().size(), 1u);
  const std::vector<std::string> left = FileNames(folder);
  // Both planted leftovers of the dead owner must be gone, while the unrelated notes.txt must
  // survive the same clean-up.
  EXPECT_EQ(std::count_if(left.begin(), left.end(),
                          [](const std::string& n) { return n.find("tmp-") != std::string::npos ||
                                                            n.find(".8.") != std::string::npos; }),
            0);
  EXPECT_NE(std::find(left.begin(), left.end(), "notes.txt"), left.end());
}

}  // namespace
}  // namespace corvella::test
