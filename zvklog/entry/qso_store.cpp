/*
 * Builds one Qso from the working fields in RunState and passes that same record through scoring,
 * the log file, the in-memory log and the station net.
 */
#include "zvklog/entry/qso_store.h"

#include "common/text.h"
#include "common/text_file.h"
#include "zvklog/log/log_file.h"
#include "zvklog/log/qso_line.h"
#include "zvklog/model/qso_log.h"
#include "zvklog/model/station_files.h"
#include "zvklog/net/station_net.h"
#include "zvklog/rig/rig_follow.h"
#include "zvklog/trainer/trainer.h"

namespace zvk {

void StoreQso(RunState& st) {
  auto& entry = st.entry;
  auto& settings = st.settings;
  auto& when = st.datetime;
  entry.CallField = Field(entry.CallField, kCallFieldMax);
  settings.SentNumber = Field(settings.SentNumber, kSentNumberMax);
  NormalisedExchange received = NormaliseReceived(entry.ExchangeField);
  // The normalised text goes back into the field because NoteMistakes and the record below both
  // read it there.
  entry.ExchangeField = received.text;
  NoteMistakes(st);  // the trainer compares the QSO as it is logged
  Qso q{.date = Field(when.ContestDate, 10),
        .band = settings.Band,
        .mode = settings.OperatingMode,
        .hour = Field(when.QsoHour, 2),
        .minute = Field(when.QsoMinute, 2),
        .call = entry.CallField,
        .sent = settings.SentNumber,
        .received = entry.ExchangeField,
        .score = std::nullopt,
        .frequency = RigFrequencyText(st)};
  ScoreNormalisedQso(st, q, received.member_number, /*live=*/true);
  NameOwnQso(st, q);
  // Built only after scoring and naming, so the line carries what they set in q; a throw here also
  // keeps the QSO from being shared.
  AppendLinesDurably(StationFile(st, ".LOG"), {BuildQsoLine(settings.OwnCall, q)});
  AddQsoRecord(st, q);
  ShareOwnQso(st, q);
}

}  // namespace zvk
