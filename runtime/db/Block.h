#pragma once
// Anonymous blocks: "BEGIN ... END;" made of procedure calls, ":x := f(...);" assignments, plain
// INSERT/UPDATE/DELETE statements, NULL; and COMMIT;. Each step runs as one statement with the block's
// parameters: a call as CALL, an assignment as SELECT into the parameter, COMMIT as a client commit.
// Any other PL/SQL is refused before anything runs, with an error naming the statement.
//
// COMMIT inside a transaction started with Database::startTransaction does not end it: that
// transaction's owner commits once, so a save is never half committed by a block it runs.
#include "db/Database.h"
#include "db/Params.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

// The block's parameters as the executor needs them.
class BlockParams {
  public:
    virtual ~BlockParams() = default;
    virtual WireParam wire(const QString &name) = 0;
    // Stores column col of the first row of r (or Null when there is no row) into the parameter.
    virtual void assign(const QString &name, const Result &r, int col) = 0;
};

struct BlockStep {
    enum Kind { Call, Assign, Statement, Commit } kind;
    QString oracleText; // the step as written, for messages
    QString sql;        // Oracle-flavoured SQL the step runs (through the dialect)
    QString target;     // parameter assigned (Assign)
};

class Block {
  public:
    // Parses a block; throws rt::DatabaseError naming the first statement it cannot run.
    static std::vector<BlockStep> parse(const QString &text);
    // Runs a block's steps on db; returns the rows affected by the last INSERT/UPDATE/DELETE step.
    static long long run(Database &db, const QString &text, BlockParams &params);
    // Same with a statement's Params: an assignment stores the value and leaves the type as it was.
    static long long run(Database &db, const QString &text, Params &params);
};

} // namespace db
