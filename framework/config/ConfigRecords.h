#pragma once
// Row types of the local configuration tables. Each table is the JSON array in the built-in resource
// "Config/<type name>"; the field lists below name the JSON members, letter case included.
#include <string>
#include <utility>
#include <vector>

#include "lang/Record.h"

namespace fw {

// Marks a row type as a local configuration table.
class IConfig {
public:
    IConfig() = default;
    IConfig(const IConfig&) = default;
    IConfig& operator=(const IConfig&) = default;
    virtual ~IConfig() = default;
};

// Parameters of one level.
struct LevelConfig : IConfig {
    int Id = 0;
    int Level = 0;
    int TargetGroupLayer = 0;
    int NumberOfBrickTypes = 0;
    std::vector<int> TargetGroupCount;
    int RedGroupCount = 0;
};
JSON_RECORD(LevelConfig, Id, Level, TargetGroupLayer, NumberOfBrickTypes, TargetGroupCount, RedGroupCount);

// One block of a board layout.
struct BlockData {
    int Row = 0;
    int Column = 0;
    int Layer = 0;
};
JSON_RECORD(BlockData, Row, Column, Layer);

// A board layout as gameplay sees it; an interface, so never a table of its own.
class BaseMapData : public IConfig {
public:
    virtual int TypeCount() const = 0;
    virtual const std::vector<BlockData>& BlockDataArray() const = 0;
};

// The shape both layout tables share. Its members are properties, so the field list is written out by
// hand: it maps the JSON names onto the stored values behind the accessors.
class MapLayout : public BaseMapData {
public:
    int TypeCount() const override { return typeCount_; }
    void SetTypeCount(int value) { typeCount_ = value; }
    const std::vector<BlockData>& BlockDataArray() const override { return blockDataArray_; }
    void SetBlockDataArray(std::vector<BlockData> value) { blockDataArray_ = std::move(value); }

    template <class V>
    static void VisitFields(V& visit) {
        visit("TypeCount", &MapLayout::typeCount_);
        visit("BlockDataArray", &MapLayout::blockDataArray_);
    }

private:
    int typeCount_ = 0;
    std::vector<BlockData> blockDataArray_;
};

class MapDataNormal : public MapLayout {};
class MapDataHigh : public MapLayout {};

template <class V>
void LangJsonFields(::lang::json::RecordTag<MapDataNormal>, V& visit) {
    MapLayout::VisitFields(visit);
}
template <class V>
void LangJsonFields(::lang::json::RecordTag<MapDataHigh>, V& visit) {
    MapLayout::VisitFields(visit);
}

// Task rows of the task window.
struct TaskConfig : IConfig {
    int Id = 0;
    int PassType = 0;
    int PassTarget = 0;
    int PassDiamond = 0;
    int ClearTarget = 0;
    int ClearDiamond = 0;
};
JSON_RECORD(TaskConfig, Id, PassType, PassTarget, PassDiamond, ClearTarget, ClearDiamond);

// One sign-in day.
struct CashSign : IConfig {
    struct Reward_contentItem {
        double num = 0;
        int rate = 0;
    };

    int id = 0;
    std::vector<Reward_contentItem> reward_content;
    int reward_type = 0;
    std::string text;
};
JSON_RECORD(CashSign::Reward_contentItem, num, rate);
JSON_RECORD(CashSign, id, reward_content, reward_type, text);

struct CashTask : IConfig {
    int id = 0;
    std::string des;
    int condition = 0;
    int order = 0;
    int addPrgress = 0;
};
JSON_RECORD(CashTask, id, des, condition, order, addPrgress);

struct CashAchievementTask : IConfig {
    int id = 0;
    std::string des;
    int baseCondition = 0;
    int addCondition = 0;
    int order = 0;
};
JSON_RECORD(CashAchievementTask, id, des, baseCondition, addCondition, order);

}  // namespace fw
