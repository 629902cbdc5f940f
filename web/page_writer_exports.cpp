// The page writer's entry points, in the writer's build of the module only
// (web/write_page.mjs runs it under node when the site is built): the rule
// that gives each screen its arrangement, and the arrangement and scale a
// viewport gets, as JSON, so that the page's first frame says in media
// queries what the module will choose once it has arrived.
#include <string>
#include <string_view>

#include "arrangement_choice.h"
#include "json_writer.h"
#include "page_style.h"

#define KUORINA_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

using namespace kuorina;

std::string output;

std::string_view nameOf(Arrangement arrangement) {
    switch (arrangement) {
        case Arrangement::Portrait: return "portrait";
        case Arrangement::Landscape: return "landscape";
        case Arrangement::Window: break;
    }
    return "window";
}

const char* written(Json& json) {
    output = std::move(json.text());
    return output.data();
}

}  // namespace

// The rules in the order they are tried, and each phone arrangement's size.
KUORINA_EXPORT(kuorina_writer_rules) const char* kuorinaWriterRules() {
    Json json;
    json.begin('{').field("smallestScale", SMALLEST_SCALE);
    json.key("rules").begin('[');
    for (const ScreenRule& rule : screenRules()) {
        const ArrangementSize size = arrangementSize(rule.arrangement);
        json.begin('{').field("arrangement", nameOf(rule.arrangement));
        json.field("coarsePointer", rule.coarsePointer).field("widthBelow", rule.widthBelow);
        json.field("minWidth", rule.minWidth).field("minHeight", rule.minHeight).field("aspectAbove", rule.aspectAbove);
        json.field("width", size.width).field("playHeight", size.playHeight).end('}');
    }
    json.end(']').end('}');
    return written(json);
}

// What a viewport gets: its arrangement and scale.
KUORINA_EXPORT(kuorina_writer_choice) const char* kuorinaWriterChoice(double width, double height, int coarse) {
    const ArrangementChoice choice = chooseArrangement({width, height, coarse != 0}, fontPixels({}));
    Json json;
    json.begin('{').field("arrangement", nameOf(choice.arrangement)).field("scale", choice.scale).end('}');
    return written(json);
}

KUORINA_EXPORT(kuorina_writer_json_length) int kuorinaWriterJsonLength() { return static_cast<int>(output.size()); }
