/*
 * Copies a level record to and from a dynamic value for the save store. Both directions name the
 * properties with the same literal keys, so a new or renamed field has to be changed in both, or
 * its progress is lost on the next load.
 */
#include "game/hidden_objects/vo/LevelVO.h"

#include "game/hidden_objects/utils/IntConversion.h"

namespace hidden_objects::vo {

using platform::value::Value;

namespace {
// A value that does not read as a number falls back to 0.
uint32_t readUint(const Value& v) {
    return utils::toUint32(v.asNumber(0));
}
}  // namespace

LevelVO::LevelVO(uint32_t idx, std::string playmode, std::string difficulty)
    : idx(idx), playmode(std::move(playmode)), difficulty(std::move(difficulty)) {}

LevelVO LevelVO::obj2VO(const Value& obj) {
    LevelVO vo(readUint(obj["idx"]), obj["playmode"].asText(), obj["difficulty"].asText());
    vo.highScore = readUint(obj["highScore"]);
    vo.score = readUint(obj["score"]);
    vo.played = obj["played"].asBool();
    // A missing "locked" reads as false although a newly made LevelVO is locked; "canPlayAgain"
    // likewise reads false against a default of true. The defaults in the class do not fill gaps
    // in stored data.
    vo.locked = obj["locked"].asBool();
    vo.stars = readUint(obj["stars"]);
    vo.highStars = readUint(obj["highStars"]);
    vo.canBeUnlocked = obj["canBeUnlocked"].asBool();
    vo.canPlayAgain = obj["canPlayAgain"].asBool();
    return vo;
}

Value LevelVO::toValue() const {
    // The alias marks the record with its type in the store; changing it changes the saved format.
    Value v = Value::record(CLASS_ALIAS);
    v.set("idx", Value(idx));
    v.set("playmode", playmode);
    v.set("difficulty", difficulty);
    v.set("highScore", Value(highScore));
    v.set("score", Value(score));
    v.set("played", played);
    v.set("locked", locked);
    v.set("stars", Value(stars));
    v.set("highStars", Value(highStars));
    v.set("canBeUnlocked", canBeUnlocked);
    v.set("canPlayAgain", canPlayAgain);
    return v;
}

}  // namespace hidden_objects::vo
