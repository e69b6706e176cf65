// The folder of working copies: private, owned by the program that writes them, taken over
// only once their program no longer runs, and left empty by a clean end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/FileFingerprint.h"
#include "app/RecoveryCopyInfo.h"
#include "app/RecoveryStore.h"
#include "engine/AtomicFileWriter.h"
#include "engine/CorvellaPDB.h"
#include "support/ScopedEnvironment.h"
#include "support/TestDatabases.h"

namespace corvella::test {
namespace {

namespace fs = std::filesystem;

// A directory_iterator lists entries in no promised order, so the names are sorted to give
// repeatable results. Every entry counts, lock files and the small files beside a copy included.
std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// One record with one text in slot 0, so that a test can recognise the database again with
// GetFieldText(0, 0).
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
  // Returns only after the child has reported, so the copy is on disk when the constructor ends.
  // The child opens a store of its own on the same folder and therefore holds its own lock there.
  OtherProgram(const fs::path& folder, const std::string& originalPath, bool keepRunning) {
    // ready carries the child's one-byte verdict to the parent. Nothing is ever sent through hold:
    // closing its write end is the signal to stop.
    int ready[2];
    int hold[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(hold), 0);
    pid_ = ::fork();
    // The child must close its own copy of hold's write end. While that stayed open, its later
    // read would never see the end of the pipe and the parent would wait for ever.
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(hold[1]);
      RecoveryStore store(folder);
      bool ok = store.Open();
      CorvellaPDB database = SmallDatabase("from " + originalPath);
      // A failed Open skips the writing and is reported as '0', just as a failed WriteCopy is.
      ok = ok && store.WriteCopy(store.NewCopyName(), database.TakeSnapshot(), originalPath);
      const char answer = ok ? '1' : '0';
      (void)!::write(ready[1], &answer, 1);
      char byte;
      // Blocks until End() closes the parent's end; the read then returns 0 bytes, and the child
      // goes on to _exit with its copy still in the folder.
      if (keepRunning) (void)!::read(hold[0], &byte, 1);
      ::_exit(0);  // no destructor runs: the copy stays
    }
    ::close(ready[1]);
    ::close(hold[0]);
    holdOpen_ = hold[1];
    // Stays '0' if the child dies before it answers. The read then returns 0 instead of 1, because
    // the parent has closed its own write end, and both expectations fail instead of the test
    // hanging.
    char answer = '0';
    EXPECT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(answer, '1');
    // Waits for the child at once, so that its process is gone and its lock released before the
    // test goes on.
    if (!keepRunning) End();
  }
  ~OtherProgram() { End(); }
  // May be called twice: pid_ becomes -1 after the first call, so the destructor does nothing
  // after an explicit End(). The pipe has to be closed before waitpid, since a child that keeps
  // running waits for just that and the other order would never return.
  void End() {
    if (pid_ <= 0) return;
    ::close(holdOpen_);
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
  // An empty value and a relative path both count as not set, so the default below HOME is used,
  // as the XDG base directory rules ask.
  for (const char* ignored : {"", "relative/state"}) {
    ScopedEnvironment state("XDG_STATE_HOME", ignored);
    EXPECT_EQ(RecoveryStore::DefaultFolder(),
              fs::path("/home/someone/.local/state/corvella/recovery"))
        << ignored;
  }
}

TEST(RecoveryStore, TheFolderIsPrivateAndAFolderThatIsNotOursIsRefused) {
  TempFolder temp;
  // The test makes none of these three levels, so Open has to create the parents too.
  const fs::path folder = temp.Path() / "state" / "corvella" / "recovery";
  {
    RecoveryStore store(folder);
    ASSERT_TRUE(store.Open());
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The mask drops the file type bits from st_mode; 0700 leaves reading, writing and entering to
    // the owner alone.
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
  // The link leads to the very folder that was opened twice above, so nothing but the link can be
  // the reason for the refusal.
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
    // The end of this block is the clean end: the store's destructor runs before the folder is
    // looked at again.
    RecoveryStore store(folder);
    ASSERT_TRUE(store.Open());
    const std::string name = store.NewCopyName();
    ASSERT_TRUE(store.WriteCopy(name, database.TakeSnapshot(), "/data/Small.PDB"));
    EXPECT_EQ(ReadFileBytes((folder / (name + ".path")).string()), "/data/Small.PDB");
    // What Save would write, the modification date (set by Save) apart.
    std::vector<std::uint8_t> saved = database.SaveToBytes();
    const std::string copy = ReadFileBytes((folder / (name + ".PDB")).string());
    ASSERT_EQ(copy.size(), saved.size());
    // Bytes 40 to 43 are taken over from the copy, so the comparison below covers every other
    // byte. The sizes are compared first because both buffers are indexed alike here.
    std::copy_n(copy.begin() + 40, 4, saved.begin() + 40);
    EXPECT_EQ(copy, std::string(saved.begin(), saved.end()));
    store.RemoveCopy(name);
    EXPECT_EQ(FileNames(folder).size(), 1u) << "only the lock";
    // This copy is left in place on purpose, so the destructor has a copy as well as its lock to
    // remove.
    store.WriteCopy(store.NewCopyName(), database.TakeSnapshot(), "/data/Small.PDB");
  }
  EXPECT_TRUE(FileNames(folder).empty());
}

TEST(RecoveryStore, ARunningProgramsCopiesAreNeverTaken) {
  TempFolder temp;
  const fs::path folder = temp.Path() / "recovery";
  // With keepRunning the other program still holds its lock during the first TakeOrphans.
  OtherProgram running(folder, "/data/A.PDB", true);
  RecoveryStore store(folder);
  ASSERT_TRUE(store.Open());
  EXPECT_TRUE(store.TakeOrphans().empty());
  running.End();  // it dies without cleaning up
  // The same store asks again without being reopened, so whether an owner still runs has to be
  // found out at each call and not once in Open.
  const std::vector<RecoveryStore::Copy> copies = store.TakeOrphans();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].originalPath, "/data/A.PDB");
  CorvellaPDB loaded;
  ASSERT_TRUE(loaded.LoadFromFile(copies[0].file.string()));
  std::string text;
  loaded.GetFieldText(0, 0, text);
  // The child built this text from its original path, so the content really crossed from one
  // process to the other.
  EXPECT_EQ(text, "from /data/A.PDB");
}

TEST(RecoveryStore, TwoStartingProgramsNeverTakeTheSameCopies) {
  TempFolder temp;
  const fs::path folder = temp.Path() / "recovery";
  { OtherProgram crashed(folder, "/data/B.PDB", false); }
  // Both stores live in this one process and stand for two programs. A claim on a dead program's
  // copies must therefore shut out another store of the same process too.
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
  // Discard drops the copy for good, where ReleaseOrphans alone would leave it to be offered
  // again.
  second.Discard(copies[0]);
  second.ReleaseOrphans();
  first.Close();
  second.Close();
  // Three locks have to be gone by now: the dead program's and those of the two stores.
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
  // Adopt gives back the copy's new name, which serves like one from NewCopyName: the files are
  // that name with .path and .PDB added.
  const std::optional<std::string> adopted = store.Adopt(copies[0]);
  ASSERT_TRUE(adopted);
  // Letting go of the orphans must not take the adopted files along, so they are looked for only
  // after this call.
  store.ReleaseOrphans();
  EXPECT_EQ(ReadFileBytes((folder / (*adopted + ".path")).string()), "/data/C.PDB");
  EXPECT_TRUE(fs::exists(folder / (*adopted + ".PDB")));
  // Another program does not see it while this one runs.
  RecoveryStore other(folder);
  ASSERT_TRUE(other.Open());
  EXPECT_TRUE(other.TakeOrphans().empty());
}

TEST(RecoveryStore, HalfWrittenFilesOfADeadProgramAreCleanedUp) {
  TempFolder temp;
  const fs::path folder = temp.Path() / "recovery";
  { OtherProgram crashed(folder, "/data/D.PDB", false); }
  std::string owner;
  // The part before the first dot names the owner: 4343-00000000000000aa.1.PDB would give
  // 4343-00000000000000aa. Any file will do while the dead program's are the only ones, which is
  // why this runs before the store opens and adds its own lock.
  for (const std::string& name : FileNames(folder)) owner = name.substr(0, name.find('.'));
  temp.Write("recovery/" + owner + ".7.PDB.tmp-abcdef", "half");
  // A path with no database beside it is no copy: it must be removed and not offered.
  temp.Write("recovery/" + owner + ".8.path", "/data/never-written.PDB");
  temp.Write("recovery/notes.txt", "not ours");
  RecoveryStore store(folder);
  ASSERT_TRUE(store.Open());
  // Only the copy the child really finished is offered; neither planted leftover adds to the
  // count.
  EXPECT_EQ(store.TakeOrphans().size(), 1u);
  const std::vector<std::string> left = FileNames(folder);
  EXPECT_EQ(std::count_if(left.begin(), left.end(),
                          [](const std::string& n) {
                            return n.find("tmp-") != std::string::npos ||
                                   n.find(".8.") != std::string::npos;
                          }),
            0);
  // A file whose name does not have the program's form is not the store's to remove.
  EXPECT_NE(std::find(left.begin(), left.end(), "notes.txt"), left.end());
}

// Links and pipes placed in the folder under the program's names are never followed: the
// files they lead to stay as they were, and nothing is created outside the folder.
TEST(RecoveryStore, LinksPlacedInTheFolderLeaveTheirTargetsAlone) {
  TempFolder temp;
  const fs::path folder = temp.Path() / "recovery";
  const std::string precious = temp.Write("precious.PDB", "the user's own database");
  const std::string pathTarget = temp.Write("notes.txt", "the user's notes");
  // Nothing exists under this name. Creating a lock file through the link below would make it
  // appear, and that is checked at the end.
  const fs::path outside = temp.Path() / "outside.lock";
  { OtherProgram crashed(folder, "/data/E.PDB", false); }
  std::string owner;
  for (const std::string& name : FileNames(folder)) owner = name.substr(0, name.find('.'));

  RecoveryStore store(folder);
  ASSERT_TRUE(store.Open());
  // This program's next copy, and a dead program's lock, are links made beforehand.
  const std::string name = store.NewCopyName();
  // NewCopyName was called before any file of that name was written, so the links can be waiting
  // when WriteCopy comes. It has to put new files in their place and not write through them.
  fs::create_symlink(precious, folder / (name + ".PDB"));
  fs::create_symlink(pathTarget, folder / (name + ".path"));
  // An invented owner whose name has the form of the real ones, so its files are met when dead
  // programs' copies are looked for.
  const std::string deadOwner = "4343-00000000000000aa";
  fs::create_symlink(outside, folder / (deadOwner + ".lock"));
  fs::create_symlink(precious, folder / (deadOwner + ".1.PDB"));
  // Opening a pipe for reading normally waits for a writer. None ever comes here, so a plain open
  // in TakeOrphans would hang the test.
  ASSERT_EQ(::mkfifo((folder / (owner + ".9.PDB")).c_str(), 0600), 0);

  CorvellaPDB database = SmallDatabase("unsaved");
  ASSERT_TRUE(store.WriteCopy(name, database.TakeSnapshot(), "/data/Small.PDB"));
  EXPECT_EQ(temp.Read("precious.PDB"), "the user's own database");
  EXPECT_EQ(temp.Read("notes.txt"), "the user's notes");
  EXPECT_FALSE(fs::is_symlink(folder / (name + ".PDB")));
  struct stat info {};
  // lstat looks at the entry itself; stat would follow a link and describe its target.
  ASSERT_EQ(::lstat((folder / (name + ".PDB")).c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "readable by the user alone";
  ASSERT_EQ(::lstat((folder / (name + ".path")).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  const std::vector<RecoveryStore::Copy> copies = store.TakeOrphans();
  ASSERT_EQ(copies.size(), 1u) << "the dead program's real copy only";
  EXPECT_EQ(copies[0].originalPath, "/data/E.PDB");
  EXPECT_FALSE(fs::exists(outside)) << "no lock made through a link";
  // Given just the path, exists would follow the link and answer for precious.PDB. symlink_status
  // asks about the entry in the folder.
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / (deadOwner + ".1.PDB"))));
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / (owner + ".9.PDB"))));
  // Checked again because TakeOrphans has removed a link to this file since, and only the link may
  // go.
  EXPECT_EQ(temp.Read("precious.PDB"), "the user's own database");
}

TEST(RecoveryStore, AFolderThatCannotBeUsedSaysWhy) {
  TempFolder temp;
  const std::string file = temp.Write("state", "a file where the folder should be");
  // A plain file stands where the parent folder should be, so the folder cannot be created. That
  // there is a reason is checked here, not its wording.
  RecoveryStore inFile(fs::path(file) / "recovery");
  EXPECT_FALSE(inFile.Open());
  EXPECT_FALSE(inFile.FailureReason().IsEmpty());
  const fs::path notFolder = temp.Path() / "plain";
  temp.Write("plain", "x");
  RecoveryStore plain(notFolder);
  EXPECT_FALSE(plain.Open());
  EXPECT_EQ(plain.FailureReason().Text(), "it is not a folder");
  fs::create_directories(temp.Path() / "real");
  fs::create_symlink(temp.Path() / "real", temp.Path() / "link");
  // The target is a real folder, so the reason must name the link and not a missing or wrong
  // target.
  RecoveryStore linked(temp.Path() / "link");
  EXPECT_FALSE(linked.Open());
  EXPECT_EQ(linked.FailureReason().Text(), "it is a symbolic link");
}

// What a copy records besides the database comes back as it was written; a damaged record
// costs only its own line.
TEST(RecoveryStore, ACopysInformationComesBackWithIt) {
  TempFolder temp;
  const fs::path folder = temp.Path() / "recovery";
  RecoveryCopyInfo info;
  // The second number is above 2^53 and the hash has its top bit set, so both come back equal only
  // if all 64 bits are kept.
  info.original = FileFingerprint{1234, 1700000000123456789, 0xfeedfacecafebeefull};
  info.records = 3;
  info.changes = 7;
  // The line break and the byte above ASCII would upset a record made of lines if they were stored
  // as they are. The second editor has its flag set and an empty text, which must not get lost.
  info.editors = {{100000001, false, {{0, "Wren\nline two \xe9"}, {4, "1"}}}, {0, true, {{2, ""}}}};
  { OtherProgram crashed(folder, "/data/F.PDB", false); }
  RecoveryStore store(folder);
  ASSERT_TRUE(store.Open());
  std::vector<RecoveryStore::Copy> copies = store.TakeOrphans();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_FALSE(copies[0].info.original) << "none was recorded";
  const std::string name = store.NewCopyName();
  ASSERT_TRUE(store.WriteCopy(name, SmallDatabase("x").TakeSnapshot(), "/data/G.PDB", info));
  RecoveryCopyInfo stored =
      RecoveryCopyInfo::Parse(ReadFileBytes((folder / (name + ".info")).string()));
  // Worked out afresh from the file on disk, to hold against what WriteCopy recorded.
  const std::optional<FileFingerprint> copy =
      FileFingerprint::Of((folder / (name + ".PDB")).string());
  ASSERT_TRUE(stored.copy && copy);
  EXPECT_EQ(*stored.copy, std::make_pair(copy->size, copy->hash)) << "what reached the disk";
  // WriteCopy fills in copy by itself and info has none, so it is taken out before the two are
  // compared.
  stored.copy.reset();
  EXPECT_EQ(stored, info);
  const std::string damaged =
      "original 12 x\nrecords -4\nchanges 2\nfield 1 41\neditor 5 new\n"
      "field 99 41\nfield 1 4\nfield 3 4142\nnonsense\n";
  // The bad original and the negative record count are dropped, leaving records at -1. The first
  // field comes before any editor, 99 is no accepted field and a lone 4 is half a hex byte, so all
  // three go. Of editor 5 only field 3 remains, where 41 42 gives "AB".
  const RecoveryCopyInfo read = RecoveryCopyInfo::Parse(damaged);
  EXPECT_FALSE(read.original);
  EXPECT_EQ(read.records, -1);
  EXPECT_EQ(read.changes, 2);
  ASSERT_EQ(read.editors.size(), 1u);
  EXPECT_EQ(read.editors[0].fields, (std::vector<std::pair<int, std::string>>{{3, "AB"}}));
}

TEST(FileFingerprint, TellsAChangedOrReplacedFileAndRefusesAnythingButAFile) {
  TempFolder temp;
  const std::string path = temp.Write("a.PDB", "first bytes");
  const std::optional<FileFingerprint> first = FileFingerprint::Of(path);
  ASSERT_TRUE(first);
  // "first bytes" has 11 characters, and so has the text that replaces it below: the size cannot
  // tell them apart, the hash must.
  EXPECT_EQ(first->size, 11u);
  EXPECT_EQ(FileFingerprint::Parse(first->Text()), first);
  EXPECT_EQ(FileFingerprint::Of(path), first);
  temp.Write("a.PDB", "other bytes");  // same size
  const std::optional<FileFingerprint> second = FileFingerprint::Of(path);
  ASSERT_TRUE(second);
  EXPECT_NE(second->hash, first->hash);
  EXPECT_FALSE(FileFingerprint::Of(temp.File("missing.PDB")));
  EXPECT_FALSE(FileFingerprint::Of(temp.Path().string()));
  // An ordinary open of a pipe without a writer would block here for ever.
  ASSERT_EQ(::mkfifo(temp.File("pipe").c_str(), 0600), 0);
  EXPECT_FALSE(FileFingerprint::Of(temp.File("pipe"))) << "never waits for a writer";
}

// A copy whose writing was killed leaves a temporary file of its own name; taking over the
// dead programs' copies removes it too.
TEST(RecoveryStore, TheTemporaryFilesOfAKilledCopyAreRemoved) {
  TempFolder temp;
  const fs::path folder = temp.Path() / "recovery";
  { OtherProgram crashed(folder, "/data/E.PDB", false); }
  const pid_t child = ::fork();
  if (child == 0) {
    // Never deleted, and _exit runs no destructors, so nothing tidies up the temporary file. No
    // lock exists for the owner "gone" either.
    auto* copy = new AtomicFileWriter(AtomicFileWriter::PrivateFile((folder / "gone.3.PDB").string()));
    ::_exit(copy->Open() && copy->Write("half") ? 0 : 1);  // dies in the middle
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // The child exits with 0 only if both Open and Write succeeded; otherwise there would be no
  // half-written file to test with.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  auto temporary = [&] {
    const std::vector<std::string> names = FileNames(folder);
    return std::count_if(names.begin(), names.end(), &AtomicFileWriter::IsTemporaryName);
  };
  // Makes sure there is something to remove, since the 0 expected below would prove nothing
  // without it.
  ASSERT_EQ(temporary(), 1);
  RecoveryStore store(folder);
  ASSERT_TRUE(store.Open());
  // The copies themselves do not matter here, only the tidying done on the way.
  store.TakeOrphans();
  EXPECT_EQ(temporary(), 0);
}

}  // namespace
}  // namespace corvella::test
