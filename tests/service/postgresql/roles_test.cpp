// What a role may do is what a host may do; passwords stand in no message.
#include <gmock/gmock.h>

#include <array>
#include <vector>

#include "administrator.h"

using namespace tavdtest;
using testing::HasSubstr;
using testing::Not;

namespace {

class Roles : public OnServer {
 protected:
  Roles() {
    administrator->run(
        "DO $$ BEGIN IF to_regrole('reader') IS NULL THEN CREATE ROLE reader LOGIN; CREATE ROLE nobody "
        "LOGIN; "
        "CREATE ROLE editor LOGIN; CREATE ROLE locked LOGIN PASSWORD 'open sesame'; END IF; END $$");
    const Open db;
    Record("ASD", "A").text(1503, "old").save(db.get());
    administrator->run(
        "GRANT USAGE ON SCHEMA tavd TO reader, editor, locked; "
        "GRANT SELECT ON ALL TABLES IN SCHEMA tavd TO reader, editor, locked;"
        "GRANT INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA tavd TO editor");
  }
  std::string stored() {
    const Open db;
    return stored_text(db.get(), "ASD", "A", 1503);
  }
};

}  // namespace

TEST_F(Roles, ReaderReadsAndStoresNothing) {
  const Open db(name_of_database("reader"));
  EXPECT_EQ(stored_text(db.get(), "ASD", "A", 1503), "old");
  Record("ASD", "A").text(1503, "new").save(db.get());
  EXPECT_THAT(tavdsrv_lasterror(), HasSubstr("permission denied"));
  tavbdeleterec(db.get(), "ASD", "A");
  EXPECT_THAT(tavdsrv_lasterror(), HasSubstr("permission denied"));
  EXPECT_EQ(tavdsrv_begin(db.get()), -1);
  EXPECT_THAT(tavdsrv_lasterror(), HasSubstr("permission denied"));
  EXPECT_EQ(stored_text(db.get(), "ASD", "A", 1503), "old") << "reading goes on";
  EXPECT_EQ(stored(), "old");
}

TEST_F(Roles, RoleWithoutRightsOpensNothing) {
  for (const std::int32_t mode : {kOpenExisting, kCreate}) {
    EXPECT_EQ(open(mode, name_of_database("nobody")), -1);
    EXPECT_THAT(tavdsrv_lasterror(), HasSubstr("permission denied"));
  }
}

TEST_F(Roles, RoleWithoutRightsMakesNoTables) {
  administrator->run("DROP SCHEMA tavd CASCADE");
  EXPECT_EQ(open(kCreate, name_of_database("nobody")), -1);
  EXPECT_THAT(tavdsrv_lasterror(), HasSubstr("permission denied"));
  EXPECT_EQ(administrator->run("SELECT to_regnamespace('tavd')"), "");
}

TEST_F(Roles, EditorWhoOwnsNothingSavesSinglyAndInGroups) {
  const Open db(name_of_database("editor"));
  Record("ASD", "A").text(1503, "new").save(db.get());
  EXPECT_STREQ(tavdsrv_lasterror(), "");
  EXPECT_EQ(stored(), "new");
  ASSERT_EQ(tavdsrv_begin(db.get()), 0) << tavdsrv_lasterror();
  char block[] = "block";
  const Record model("TVM", "M");
  tavbsaverecwithahm(db.get(), model.rec(), block, 5);
  tavbdeleterec(db.get(), "ASD", "A");
  ASSERT_EQ(tavdsrv_commit(db.get()), 0) << tavdsrv_lasterror();
  EXPECT_EQ(stored(), "absent");
}

TEST_F(Roles, DatabaseThatIsReadOnlyIsOpenedForReading) {
  const Open db(name_of_database("editor", " options='-c default_transaction_read_only=on'"));
  EXPECT_EQ(stored_text(db.get(), "ASD", "A", 1503), "old");
  Record("ASD", "A").text(1503, "new").save(db.get());
  EXPECT_THAT(tavdsrv_lasterror(), HasSubstr("read-only transaction"));
  EXPECT_EQ(stored(), "old");
}

TEST_F(Roles, FailureOnTheServerDropsTheGroupWhole) {
  const Open db(name_of_database("editor"));
  administrator->run("REVOKE DELETE ON tavd.ahm FROM editor");
  ASSERT_EQ(tavdsrv_begin(db.get()), 0) << tavdsrv_lasterror();
  Record("ASD", "A").text(1503, "new").save(db.get());
  tavbdeleterec(db.get(), "ASD", "B");
  const std::string reason = tavdsrv_lasterror();
  EXPECT_THAT(reason, HasSubstr("permission denied"));
  EXPECT_EQ(stored_text(db.get(), "ASD", "A", 1503), "old") << "what was there before is read";
  Record("ASD", "A").text(1503, "newer").save(db.get());
  EXPECT_EQ(tavdsrv_lasterror(), reason + "; the group's changes are dropped");
  EXPECT_EQ(tavdsrv_commit(db.get()), -1);
  EXPECT_EQ(tavdsrv_lasterror(), reason + "; the group's changes are dropped");
  EXPECT_EQ(stored(), "old");
  Record("ASD", "A").text(1503, "after").save(db.get());
  EXPECT_EQ(stored(), "after");
}

TEST_F(Roles, PasswordOpensTheDatabaseAndStandsInNoMessage) {
  const std::string host = server_folder();
  const std::vector<std::string> right = {
      "host=" + host + " user=locked dbname=t3 password='open sesame'",
      "postgresql://locked:open%20sesame@/t3?host=" + host,
      "postgresql:///t3?host=" + host + "&password=open%20sesame&user=locked",
  };
  for (const std::string& name : right) {
    const Open db(name, kOpenExisting);
    EXPECT_EQ(stored_text(db.get(), "ASD", "A", 1503), "old");
    Record("ASD", "A").save(db.get());
    EXPECT_THAT(tavdsrv_lasterror(), HasSubstr("permission denied"));
    EXPECT_THAT(tavdsrv_lasterror(), Not(HasSubstr("sesame")));
    administrator->end_connections();
    EXPECT_EQ(found(db.get(), "ASD", "A", kExact), "none");
    EXPECT_THAT(tavdsrv_lasterror(), HasSubstr("lost"));
    EXPECT_THAT(tavdsrv_lasterror(), Not(HasSubstr("sesame")));
    EXPECT_EQ(found(db.get(), "ASD", "A", kExact), "ASD:A");
  }
  const std::vector<std::string> wrong = {
      "host=" + host + " user=locked dbname=t3 password=SeCrEt",
      "host=" + host + " user=locked dbname=t3 password = 'SeCrEt it\\'s SeCrEt' port=5432",
      "host=" + host + " user=locked dbname=t3 password='SeCrEt",
      "host=" + host + " SeCrEt",
      "host=" + host + " sslpassword=SeCrEt password=SeCrEt user=locked",
      "postgresql://locked:SeCrEt@/t3?host=" + host,
      "postgresql://locked:Se/SeCrEt@nowhere.invalid/t3",
      "postgresql://locked:SeCrEt@SeCrEt@nowhere.invalid/t3",
      "postgresql://locked:SeCrEt%zz@/t3?host=" + host,
      "postgresql://locked:SeCrEt?SeCrEt@/t3",
      "postgresql:///t3?user=locked&password=SeCrEt&host=" + host,
      "postgresql:///t3?user=locked&p%61ssword=SeCrEt&host=" + host,
      "postgresql://locked:Se@SeCrEt/SeCrEt@nowhere.invalid/t3",
  };
  for (const std::string& name : wrong) {
    EXPECT_EQ(open(kOpenExisting, name), -1);
    EXPECT_STRNE(tavdsrv_lasterror(), "") << name;
    EXPECT_THAT(tavdsrv_lasterror(), Not(HasSubstr("SeCrEt"))) << name;
    EXPECT_THAT(tavdsrv_lasterror(), Not(HasSubstr("\n"))) << name;
  }
}

TEST_F(Roles, NameIsShownWithoutItsPasswords) {
  const std::vector<std::pair<std::string, std::string>> names = {
      {"postgresql:///products", "postgresql:///products"},
      {"postgresql://me@db:5433/products?sslmode=require",
       "postgresql://me@db:5433/products?sslmode=require"},
      {"postgresql://me:pw@db/products", "postgresql://me:***@db/products"},
      {"postgresql://me:p@w/x?y@db/products", "postgresql://me:***@db/products"},
      {"postgresql://me@db:5433/x?application_name=a@b", "postgresql://me@db:5433/x?application_name=a@b"},
      {"postgresql://db/p?password=x&sslmode=require", "postgresql://db/p?password=***&sslmode=require"},
      {"host=db dbname=products", "host=db dbname=products"},
      {"host=db password=pw dbname=products", "host=db password=*** dbname=products"},
      {"host=db password='a b\\' c' dbname='x y'", "host=db password=*** dbname='x y'"},
      {"host=db rest", "host=db ***"},
      {"password=file.tavdb", "password=file.tavdb"},
      {"", ""},
  };
  for (const auto& [name, shown] : names) {
    std::array<char, 100> buffer{};
    EXPECT_EQ(tavdsrv_shownname(name.c_str(), buffer.data(), 100), static_cast<std::int32_t>(shown.size()));
    EXPECT_EQ(buffer.data(), shown);
  }
  std::array<char, 8> small{};
  EXPECT_EQ(tavdsrv_shownname("host=db", small.data(), 7), -2);
  EXPECT_EQ(tavdsrv_shownname("host=db", small.data(), 8), 7);
  EXPECT_EQ(tavdsrv_shownname("host=db", nullptr, 8), -2);
  EXPECT_EQ(tavdsrv_shownname(nullptr, small.data(), 8), -1);
}
