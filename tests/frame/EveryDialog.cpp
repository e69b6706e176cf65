/*
 * Fills a table of named factories, one for each kind of dialog, which tests go through with
 * List() to get a fresh widget per call. The constructor only stores the lambdas: a dialog is made
 * when its entry is called, and loaded then with data from the view's database, the environment's
 * prompts and settings, or fixed sample values. Many entries capture this and use members such as
 * users_, picker_ and remind_. The EveryDialog object, its environment and its view must therefore
 * still be alive when an entry is called.
 */
#include "EveryDialog.h"

#include <QAction>
#include <filesystem>

#include "FrameEnvironment.h"
#include "app/ShortcutBindings.h"
#include "app/ShortcutSchemes.h"
#include "engine/CorvellaPDB.h"
#include "exchange/FieldReport.h"
#include "frame/ShortcutCommands.h"
#include "frame/TDatabaseListView.h"
#include "views/ChoiceDialog.h"
#include "views/HelpGuide.h"
#include "views/TAboutBox.h"
#include "views/TAuthorForm.h"
#include "views/TConfigureShortcuts.h"
#include "views/TDBListView.h"
#include "views/TDBProperties.h"
#include "views/TDeleteRecords.h"
#include "views/TEditFieldOrderForm.h"
#include "views/TEditPopupItem.h"
#include "views/TEditPopupList.h"
#include "views/TExportDatabase.h"
#include "views/TFiltersForm.h"
#include "views/TFindForm.h"
#include "views/TFindReplaceForm.h"
#include "views/TGridPrintSettings.h"
#include "views/THelpWindow.h"
#include "views/THtmlSettingsDialog.h"
#include "views/TImportSelectFile.h"
#include "views/TInstallForm.h"
#include "views/TInstallReminder.h"
#include "views/TPDBSelectForm.h"
#include "views/TPasswordForm.h"
#include "views/TPlugInConfig.h"
#include "views/TPreferences.h"
#include "views/TPrintOutputFormat.h"
#include "views/TProgressForm.h"
#include "views/TRecoveryForm.h"
#include "views/TReportResultsForm.h"
#include "views/TSecurityForm.h"
#include "views/TSelectReportFieldForm.h"
#include "views/TSelectTableForm.h"
#include "views/TSortingForm.h"
#include "views/TWaitingForm.h"

namespace corvella::test {

// The registry lives in the environment's own folder, so the user data read through it belongs to
// the test. users_ is built from registry_, which must stay declared before it in the class, since
// members are initialized in declaration order.
EveryDialog::EveryDialog(FrameEnvironment& environment, TDBListView& view,
                         std::string helpLanguage)
    : environment_(environment),
      view_(view),
      registry_(std::filesystem::path(environment.files.PathOf("registry.reg"))),
      users_(registry_) {
  // Each lambda returns a pointer to its own dialog type, which Make converts to
  // unique_ptr<QWidget>; deleting through it works because QWidget's destructor is virtual.
  // std::function also needs each capture to be copyable, so an entry cannot hold a unique_ptr.
  // The order here is the order in which List() gives the dialogs.
  dialogs_ = {
      {"about", [] { return std::make_unique<TAboutBox>("1.0"); }},
      {"author", [] { return std::make_unique<TAuthorForm>(); }},
      {"properties",
       [this] {
         auto dialog = std::make_unique<TDBProperties>(environment_.prompts);
         dialog->LoadProperties(Db().Master(), "Stock", Db());
         return dialog;
       }},
      {"configure shortcuts",
       [this] {
         std::vector<TConfigureShortcuts::Command> commands;
         std::vector<std::string> names;
         // The frame's commands, named as its menus name them.
         for (const ShortcutSchemes::Command& command : ShortcutSchemes::Commands()) {
           // The lookup goes by object name through all descendants of the frame, so an action is
           // found only while its object name equals the command's name. findChild gives null
           // otherwise.
           const auto* action =
               environment_.frame->findChild<QAction*>(QString::fromStdString(command.name));
           // Skipping before either push keeps commands and names in step: both lists hold the
           // same commands in the same order.
           if (!action) continue;
           commands.push_back({command.name, ShortcutCommands::CaptionOf(*action)});
           names.push_back(command.name);
         }
         // The bindings are made from the names gathered above, so they cover exactly the commands
         // handed to the dialog.
         return std::make_unique<TConfigureShortcuts>(
             commands, ShortcutBindings(names, ShortcutScheme::Default), environment_.prompts);
       }},
      {"delete records", [] { return std::make_unique<TDeleteRecords>(); }},
      {"field order",
       [this] {
         auto form = std::make_unique<TEditFieldOrderForm>();
         form->LoadOrder(Db().Master());
         return form;
       }},
      {"popup item", [this] { return std::make_unique<TEditPopupItem>(environment_.prompts); }},
      {"popup list",
       [this] {
         auto form = std::make_unique<TEditPopupList>(Db(), 3, environment_.prompts);
         form->Load();
         return form;
       }},
      {"export", [this] { return std::make_unique<TExportDatabase>(environment_.prompts); }},
      {"filters",
       [this] {
         // picker_ is a member, so every filters form made from this object is given the same
         // picker.
         auto form = std::make_unique<TFiltersForm>(Db(), picker_);
         form->LoadFilters(Db().Master());
         return form;
       }},
      {"find",
       [this] {
         auto form = std::make_unique<TFindForm>(Db());
         form->LoadFindSettings(Db().Master());
         return form;
       }},
      {"find and replace",
       [this] {
         auto form = std::make_unique<TFindReplaceForm>(view_, environment_.prompts);
         form->FindText()->setText("Bolt");  // its buttons act once there is a text
         return form;
       }},
      {"grid print settings", [] { return std::make_unique<TGridPrintSettings>(); }},
      {"help window",
       [helpLanguage = std::move(helpLanguage)] { return std::make_unique<THelpWindow>(HelpGuide::FindFolder(),
                                               QString::fromStdString(helpLanguage)); }},
      {"html settings", [] { return std::make_unique<THtmlSettingsDialog>(); }},
      {"import file", [this] { return std::make_unique<TImportSelectFile>(environment_.prompts); }},
      {"import choice", [] { return std::make_unique<TImportDataForm>(); }},
      {"export choice", [] { return std::make_unique<TExportOutputForm>(); }},
      {"install", [this] { return std::make_unique<TInstallForm>(users_, environment_.prompts, remind_); }},
      {"install reminder", [] { return std::make_unique<TInstallReminder>(); }},
      {"database choice",
       [this] {
         return std::make_unique<TPDBSelectForm>(users_, environment_.prompts, environment_.formats,
                                                 std::string());
       }},
      {"password", [] { return std::make_unique<TPasswordForm>(); }},
      {"plug-ins", [] { return std::make_unique<TPlugInConfig>(); }},
      {"popup picker", [] { return std::make_unique<TPopupListForm>(); }},
      {"preferences",
       [this] {
         auto dialog = std::make_unique<TPreferences>();
         dialog->Load(environment_.settings, environment_.formats);
         return dialog;
       }},
      {"print format", [] { return std::make_unique<TPrintOutputFormat>(); }},
      {"progress", [] { return std::make_unique<TProgressForm>(); }},
      {"recovery",
       [] {
         // A sample entry is enough here: the lambda captures nothing and needs neither the
         // database nor a file at that path.
         TRecoveryForm::Entry entry;
         entry.database = "Stock";
         entry.file = "/home/user/Stock.PDB";
         entry.changes = 2;
         return std::make_unique<TRecoveryForm>(std::vector<TRecoveryForm::Entry>{entry});
       }},
      {"report results",
       [this] {
         auto form = std::make_unique<TReportResultsForm>(environment_.prompts);
         // Every kind of report, its lines one after the other: integer, decimal, check
         // box, date and time.
         std::vector<TextPattern> lines;
         // The reports are run slot by slot and their lines moved into one vector, so a single
         // dialog shows all five kinds. The database must have these fields with these types for
         // that to hold.
         for (int slot : {1, 2, 4, 5, 6}) {
           for (TextPattern& line : FieldReport::Run(Db(), slot)) lines.push_back(std::move(line));
         }
         form->ShowResults("Count", lines);
         // The chart comes from a separate run over slot 1; the lines shown above are not touched
         // by it.
         form->ShowChart(FieldReport::RunWithChart(Db(), 1).chart);  // and Save Picture
         return form;
       }},
      {"report field", [this] { return std::make_unique<TSelectReportFieldForm>(Db(), environment_.prompts); }},
      {"security",
       [this] {
         auto form = std::make_unique<TSecurityForm>(environment_.prompts);
         form->LoadSecurity(Db().Master());
         return form;
       }},
      {"sqlite table",
       [] {
         return std::make_unique<TSelectTableForm>(std::vector<std::string>{"Item", "Stock"},
                                                   "Stock");
       }},
      {"sorting",
       [this] {
         // The predicate answers true for any number it is asked about, so it holds nothing back
         // from the form.
         auto form = std::make_unique<TSortingForm>(Db(), [](int) { return true; });
         form->LoadSortKeys(Db().Master());
         return form;
       }},
      {"waiting", [] { return std::make_unique<TWaitingForm>(); }},
  };
}

// The database is looked up at each call rather than kept, so an entry works on whichever database
// the view has at that moment. The view must have one whenever an entry that uses Db() is called.
CorvellaPDB& EveryDialog::Db() const {
  return *view_.Database;
}

}  // namespace corvella::test
