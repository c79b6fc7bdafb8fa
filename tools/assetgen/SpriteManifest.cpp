/*
 * Turns the JSON text of an atlas manifest into an AtlasManifest of cover rules and sprite
 * recipes, or into an error naming the place. Load reads the file and hands the text to Parse,
 * which makes a fresh Parser and calls its Run. Run stores the palette, templates and emoji
 * defaults first, because each sprite is then expanded from them before its layers are read.
 * Errors are recorded in the shared JsonReader rather than thrown by these methods, so a helper
 * may return a half-filled value after a failure. Such values never leave the parser: Run tests
 * the reader once more at the end and returns the error instead of the manifest.
 */
#include "tools/assetgen/SpriteManifest.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>

#include "tools/assetgen/JsonReader.h"

namespace assetgen {

namespace {

// Softness (blur sigmas, outline widths) beyond this is a typo, and would make rendering crawl.
constexpr float kMaxSoftness = 64.0f;

// Serves one manifest. The reader's error state and the three shared tables live as long as the
// object, so a second manifest needs a new Parser.
class Parser {
public:
    explicit Parser(const std::string& file) : _reader(file), _fileName(file) {}

    // Works in a fixed order: syntax, top-level keys, shared tables, covers, then sprites. Helpers
    // report through _reader and do not return a status, so a caller that must not go on tests
    // Failed() itself.
    Result<AtlasManifest> Run(std::string_view text, const std::string& atlasName) {
        const Json doc = _reader.Parse(text);
        if (_reader.Failed()) return Result<AtlasManifest>::Fail(_reader.Error());
        // Must come before the value() calls below, which throw on JSON that is not an object.
        if (!doc.is_object())
            return Result<AtlasManifest>::Fail(std::string(_fileName) + ": the manifest must be an object");
        _reader.Allow(doc, {"padding", "extrude", "palette", "templates", "emojiSprite", "covers", "sprites"}, "");
        AtlasManifest manifest;
        manifest.name = atlasName;
        manifest.padding = _reader.Int(doc, "padding", 2, "");
        manifest.extrude = _reader.Int(doc, "extrude", 2, "");
        if (manifest.padding < 0 || manifest.extrude < 0)
            _reader.Fail("", "\"padding\" and \"extrude\" must not be negative");
        // These are copies, with an empty object for a missing section. They have to be set before
        // the first ReadSprite, since Expand and Substitute look names up in them.
        _palette = doc.value("palette", Json::object());
        _templates = doc.value("templates", Json::object());
        _emojiDefaults = doc.value("emojiSprite", Json::object());
        // Recording the error is enough here: the sprite loop tests Failed() before its first
        // pass, so a table of the wrong type is never searched.
        if (!_palette.is_object() || !_templates.is_object() || !_emojiDefaults.is_object()) {
            _reader.Fail("", "\"palette\", \"templates\" and \"emojiSprite\" must be objects");
        }
        ReadCovers(doc, manifest);
        const auto sprites = doc.find("sprites");
        if (sprites == doc.end() || !sprites->is_array() || sprites->empty()) {
            _reader.Fail("", "\"sprites\" must be a non-empty array");
        } else {
            std::set<std::string> names;
            // Stops after the first sprite that fails, so later sprites are not read once there is
            // an error to report.
            for (size_t i = 0; i < sprites->size() && !_reader.Failed(); ++i) {
                SpriteRecipe recipe = ReadSprite((*sprites)[i], "sprites[" + std::to_string(i) + "]");
                // insert() gives false in second when the name is already in the set, so of two
                // sprites named "coin" the later one is reported. A recipe that failed may have
                // come back without a name, hence the test of Failed() first.
                if (!_reader.Failed() && !names.insert(recipe.name).second) {
                    _reader.Fail("sprites[" + std::to_string(i) + "]", "duplicate sprite name \"" + recipe.name + "\"");
                }
                manifest.sprites.push_back(std::move(recipe));
            }
        }
        // The one place where errors recorded by the helpers become a failed Result. Dropping it
        // would hand out partly read recipes.
        if (_reader.Failed()) return Result<AtlasManifest>::Fail(_reader.Error());
        return Result<AtlasManifest>::Ok(std::move(manifest));
    }

private:
    // Both bounds are allowed values. The test is written as a negated "inside" so that NaN, which
    // fails every comparison, is rejected too. The message prints the bounds cut to integers, so
    // pass whole numbers.
    void CheckRange(float value, float low, float high, const std::string& what, const std::string& where) {
        if (!(value >= low && value <= high)) {
            _reader.Fail(where, what + " must be between " + std::to_string(static_cast<int>(low)) + " and " +
                                    std::to_string(static_cast<int>(high)));
        }
    }

    // The section is optional, and without it the list of rules stays as it was. Rules are
    // appended in the order of the file, and reading ends at the first bad one.
    void ReadCovers(const Json& doc, AtlasManifest& manifest) {
        const auto covers = doc.find("covers");
        if (covers == doc.end()) return;
        if (!covers->is_array()) {
            _reader.Fail("", "\"covers\" must be an array");
            return;
        }
        for (size_t i = 0; i < covers->size(); ++i) {
            const Json& c = (*covers)[i];
            const std::string where = "covers[" + std::to_string(i) + "]";
            _reader.Allow(c, {"table", "field", "prefix", "when"}, where);
            if (_reader.Failed()) return;
            CoverageRule rule{_reader.RequiredString(c, "table", where), _reader.RequiredString(c, "field", where),
                              _reader.String(c, "prefix", "", where), {}};
            // Without "when" the rule keeps an empty list of conditions.
            if (const auto when = c.find("when"); when != c.end()) {
                if (!when->is_object()) {
                    _reader.Fail(where, "\"when\" must be an object of field names and integers");
                    return;
                }
                for (const auto& [field, value] : when->items()) {
                    // Tests the JSON type, not the value: 3 passes, while 3.0, true and "3" are
                    // errors.
                    if (!value.is_number_integer()) {
                        _reader.Fail(where + ".when." + field, "must be an integer");
                        return;
                    }
                    rule.when.emplace_back(field, value.get<int>());
                }
            }
            manifest.covers.push_back(std::move(rule));
        }
    }

    // Replaces "$var" strings by the variable's value and "@name" strings by the palette colour.
    void Substitute(Json& node, const Json& vars, const std::string& where) {
        // Only a whole string is a reference: the sign must be its first character and the rest is
        // the name. "a$b" and a lone "$" or "@" stay as they are.
        if (node.is_string()) {
            const std::string s = node.get<std::string>();
            if (s.size() > 1 && s[0] == '$') {
                const auto it = vars.find(s.substr(1));
                if (it == vars.end()) {
                    _reader.Fail(where, "variable \"" + s + "\" is not given");
                    return;
                }
                // The value keeps its JSON type, so a variable can stand for a number, a list or
                // an object as well as a string.
                node = *it;
            }
            // Tested again because the node may just have become something other than a string. A
            // variable may itself name a colour: with vars {"c": "@gold"} and gold "#ffd700" in
            // the palette, "$c" becomes "@gold" here and then "#ffd700". The palette's value is
            // not looked up again in this call.
            if (node.is_string()) {
                const std::string t = node.get<std::string>();
                if (t.size() > 1 && t[0] == '@') {
                    const auto it = _palette.find(t.substr(1));
                    if (it == _palette.end()) {
                        _reader.Fail(where, "palette has no colour \"" + t + "\"");
                        return;
                    }
                    node = *it;
                }
            }
            return;
        }
        if (node.is_array() || node.is_object()) {
            // Goes through nested arrays and objects to any depth. Only values are replaced, never
            // the keys of an object; numbers, booleans and null pass through unchanged.
            for (auto& child : node) Substitute(child, vars, where);
        }
    }

    // The sprite's JSON with its template merged in and its variables and palette names resolved.
    Json Expand(const Json& sprite, const std::string& where) {
        Json expanded = Json::object();
        Json vars = sprite.value("vars", Json::object());
        // A template is optional. Its name must be a string that is a key of the manifest's
        // "templates".
        if (const auto t = sprite.find("template"); t != sprite.end()) {
            if (!t->is_string() || !_templates.contains(t->get<std::string>())) {
                _reader.Fail(where, "unknown template " + t->dump());
                return expanded;
            }
            // Copies the template, so the merging and substitution below leave the stored one
            // unchanged for the next sprite.
            expanded = _templates[t->get<std::string>()];
        }
        // The merge is one level deep: a sprite's key replaces the template's whole value. A
        // template with layers [a, b] and a sprite with layers [c] give [c]. "template" and "vars"
        // are used up here and left out, as ReadSprite does not list them among its keys.
        for (const auto& [key, value] : sprite.items()) {
            if (key != "template" && key != "vars") expanded[key] = value;
        }
        // Runs after the merge, so the sprite's variables fill the placeholders of the template as
        // well as those in its own fields.
        Substitute(expanded, vars, where);
        return expanded;
    }

    // A string is a solid colour and an object is a gradient. If an object has several direction
    // keys, the first one tested wins: vertical, horizontal, angle, linear, radial. Likewise
    // "colors" is used before "stops".
    Paint ReadPaint(const Json& value, const std::string& where) {
        if (value.is_string()) return Paint::Solid(_reader.ColorValue(value, where));
        if (!value.is_object()) {
            _reader.Fail(where, "a paint must be a colour or a gradient object");
            return {};
        }
        _reader.Allow(value, {"vertical", "horizontal", "angle", "linear", "radial", "colors", "stops"}, where);
        // The stops: "vertical"/"horizontal" carry evenly spaced colours; others "colors" or "stops".
        std::vector<Paint::Stop> stops;
        // Places colour i of n at i / (n - 1): three colours land at 0, 0.5 and 1. Requiring two
        // colours also keeps the divisor from being zero.
        auto evenly = [&](const Json& colors) {
            if (!colors.is_array() || colors.size() < 2) {
                _reader.Fail(where, "a gradient needs at least two colours");
                return;
            }
            for (size_t i = 0; i < colors.size(); ++i) {
                stops.push_back({static_cast<float>(i) / static_cast<float>(colors.size() - 1),
                                 _reader.ColorValue(colors[i], where)});
            }
        };
        if (value.contains("vertical")) {
            evenly(value["vertical"]);
            // Gives the same paint as "colors" with "angle": 90; "horizontal" matches angle 0 in
            // the same way.
            return Paint::Angled(90.0f, stops);
        }
        if (value.contains("horizontal")) {
            evenly(value["horizontal"]);
            return Paint::Angled(0.0f, stops);
        }
        if (value.contains("colors")) {
            evenly(value["colors"]);
        } else if (const auto s = value.find("stops"); s != value.end() && s->is_array() && s->size() >= 2) {
            // Each stop is a pair of position and colour. Positions are passed on as written, in
            // the order of the file.
            for (const Json& stop : *s) {
                if (!stop.is_array() || stop.size() != 2 || !stop[0].is_number()) {
                    _reader.Fail(where, "a stop is [t, \"#colour\"]");
                    return {};
                }
                stops.push_back({stop[0].get<float>(), _reader.ColorValue(stop[1], where)});
            }
        } else {
            _reader.Fail(where, "a gradient needs \"colors\" or \"stops\"");
            return {};
        }
        if (value.contains("angle"))
            return Paint::Angled(static_cast<float>(_reader.Number(value, "angle", 90, where)), stops);
        if (value.contains("linear")) {
            const auto l = _reader.Numbers(value, "linear", {0, 0, 0, 1}, 4, where);
            return Paint::Linear(static_cast<float>(l[0]), static_cast<float>(l[1]), static_cast<float>(l[2]),
                                 static_cast<float>(l[3]), stops);
        }
        if (value.contains("radial")) {
            // The word "box" picks the form without numbers; otherwise three numbers are read.
            if (value["radial"].is_string() && value["radial"] == "box") return Paint::RadialInBox(stops);
            const auto r = _reader.Numbers(value, "radial", {0, 0, 1}, 3, where);
            return Paint::Radial(static_cast<float>(r[0]), static_cast<float>(r[1]), static_cast<float>(r[2]), stops);
        }
        _reader.Fail(where, "a gradient needs \"vertical\", \"horizontal\", \"angle\", \"linear\" or \"radial\"");
        return {};
    }

    // A missing key, null and false all mean no shadow. The last two let a sprite switch off a
    // shadow that its template or the emoji defaults bring, since the merge replaces the whole
    // key. An empty object gives a black shadow at 40 % opacity, blur 3, offset (0, 2).
    std::optional<DropShadow> ReadShadow(const Json& object, const std::string& where) {
        const auto it = object.find("shadow");
        if (it == object.end() || it->is_null() || (it->is_boolean() && !it->get<bool>())) return std::nullopt;
        _reader.Allow(*it, {"color", "blur", "offset"}, where + " shadow");
        DropShadow s;
        s.color = _reader.ColorField(*it, "color", Color::Straight(0, 0, 0, 0.4f), where + " shadow");
        s.blur = static_cast<float>(_reader.Number(*it, "blur", 3, where + " shadow"));
        CheckRange(s.blur, 0, kMaxSoftness, "shadow blur", where);
        const auto o = _reader.Numbers(*it, "offset", {0, 2}, 2, where + " shadow");
        s.dx = static_cast<float>(o[0]);
        s.dy = static_cast<float>(o[1]);
        return s;
    }

    // The key that is present decides the kind, tested in the order "group", "emoji", "text";
    // whatever is left is read as a shape. w and h are the sprite's size and supply default
    // positions and sizes. Groups and clips call this method again.
    Layer ReadLayer(const Json& l, int w, int h, const std::string& where) {
        Layer layer;
        if (!l.is_object()) {
            _reader.Fail(where, "a layer must be an object");
            return layer;
        }
        // Opacity and blend are read before the kind is known because each kind accepts them.
        layer.opacity = static_cast<float>(_reader.Number(l, "opacity", 1, where));
        const std::string blend = _reader.String(l, "blend", "over", where);
        if (blend == "add") {
            layer.blend = BlendMode::Add;
        } else if (blend != "over") {
            _reader.Fail(where, "\"blend\" must be \"over\" or \"add\"");
        }
        // Defaults to the middle of the sprite: (32, 16) for 64 x 32. Emoji, text, circles and
        // stars use it.
        const auto centre = _reader.Numbers(l, "center", {w * 0.5, h * 0.5}, 2, where);
        if (l.contains("group")) {
            _reader.Allow(l, {"group", "clip", "opacity", "blend"}, where);
            GroupLayer g;
            const Json& members = l["group"];
            if (!members.is_array() || members.empty())
                _reader.Fail(where, "\"group\" must be a non-empty array of layers");
            // Fail above does not leave the function, so the condition itself keeps a value that
            // is not an array from being indexed.
            for (size_t i = 0; i < members.size() && members.is_array() && !_reader.Failed(); ++i) {
                // Members get the sprite's own width and height, so their defaults and coordinates
                // are those of a layer outside a group.
                g.layers.push_back(ReadLayer(members[i], w, h, where + " group[" + std::to_string(i) + "]"));
            }
            if (const auto c = l.find("clip"); c != l.end()) {
                // The clip is written like a shape layer; only its geometry is used.
                Layer clipLayer = ReadLayer(*c, w, h, where + " clip");
                // Any other kind of layer leaves a null pointer here and is reported. The geometry
                // is copied out, since clipLayer ends with this block.
                if (const auto* shape = std::get_if<ShapeLayer>(&clipLayer.content)) {
                    g.clip = shape->geometry;
                } else {
                    _reader.Fail(where, "\"clip\" must be a shape");
                }
            }
            layer.content = std::move(g);
            return layer;
        }
        if (l.contains("emoji")) {
            _reader.Allow(l, {"emoji", "center", "size", "rotate", "flip", "shadow", "outline", "opacity", "blend"},
                          where);
            EmojiLayer e;
            e.emoji = _reader.RequiredString(l, "emoji", where);
            e.cx = static_cast<float>(centre[0]);
            e.cy = static_cast<float>(centre[1]);
            // Defaults to the shorter side of the sprite, 32 for 64 x 32.
            e.size = static_cast<float>(_reader.Number(l, "size", std::min(w, h), where));
            e.rotate = static_cast<float>(_reader.Number(l, "rotate", 0, where));
            e.flip = _reader.Bool(l, "flip", false, where);
            e.shadow = ReadShadow(l, where);
            if (const auto o = l.find("outline"); o != l.end()) {
                _reader.Allow(*o, {"color", "width"}, where + " outline");
                e.outlineColor = _reader.ColorField(*o, "color", Color::Straight(1, 1, 1), where + " outline");
                e.outlineWidth = static_cast<float>(_reader.Number(*o, "width", 3, where + " outline"));
                CheckRange(e.outlineWidth, 0, kMaxSoftness, "outline width", where);
            }
            CheckRange(e.size, 1, 4096, "\"size\"", where);
            layer.content = std::move(e);
            return layer;
        }
        if (l.contains("text")) {
            _reader.Allow(
                l, {"text", "center", "baseline", "size", "fill", "outline", "spacing", "shadow", "opacity", "blend"},
                where);
            TextLayer t;
            t.text = _reader.RequiredString(l, "text", where);
            t.cx = static_cast<float>(centre[0]);
            t.cy = static_cast<float>(centre[1]);
            // A text size is a whole number, unlike an emoji's, and goes through float only for
            // the range check below.
            t.pixelSize = _reader.Int(l, "size", 32, where);
            t.paint =
                l.contains("fill") ? ReadPaint(l["fill"], where + " fill") : Paint::Solid(Color::Straight(1, 1, 1));
            t.spacing = static_cast<float>(_reader.Number(l, "spacing", 0, where));
            if (const auto o = l.find("outline"); o != l.end()) {
                _reader.Allow(*o, {"color", "width"}, where + " outline");
                t.outlineColor = _reader.ColorField(*o, "color", Color::Straight(0, 0, 0), where + " outline");
                t.outlineWidth = static_cast<float>(_reader.Number(*o, "width", 3, where + " outline"));
            }
            CheckRange(static_cast<float>(t.pixelSize), 1, 1024, "\"size\"", where);
            CheckRange(t.outlineWidth, 0, kMaxSoftness, "outline width", where);
            // Assigned only when the key is given; otherwise the field keeps the value TextLayer
            // starts with.
            if (l.contains("baseline")) t.baseline = static_cast<float>(_reader.Number(l, "baseline", 0, where));
            t.shadow = ReadShadow(l, where);
            layer.content = std::move(t);
            return layer;
        }
        // One list of keys serves all four shapes, so which of them are used depends on "shape"
        // below.
        _reader.Allow(l,
                      {"shape",  "rect", "inset", "radius", "center", "points", "round",  "count",  "outer",   "inner",
                       "rotate", "fill", "mode",  "width",  "align",  "blur",   "spread", "offset", "opacity", "blend"},
                      where);
        ShapeLayer s;
        const std::string shape = _reader.RequiredString(l, "shape", where);
        // Used by rect and circle only.
        const float inset = static_cast<float>(_reader.Number(l, "inset", 0, where));
        if (shape == "rect") {
            const auto r = _reader.Numbers(l, "rect", {0, 0, static_cast<double>(w), static_cast<double>(h)}, 4, where);
            // The inset moves each side inwards, so the width and height lose it twice: [0, 0, 64,
            // 32] with inset 4 gives position (4, 4) and size 56 x 24. A negative inset enlarges
            // the rectangle. The corner radius is taken as written.
            s.geometry = Geometry::RoundRect(static_cast<float>(r[0]) + inset, static_cast<float>(r[1]) + inset,
                                             static_cast<float>(r[2]) - 2 * inset, static_cast<float>(r[3]) - 2 * inset,
                                             static_cast<float>(_reader.Number(l, "radius", 0, where)));
        } else if (shape == "circle") {
            // The inset comes off the radius once: a 64 x 32 sprite defaults to radius 16, and
            // inset 4 leaves 12.
            const double radius = _reader.Number(l, "radius", std::min(w, h) * 0.5, where) - inset;
            s.geometry = Geometry::Circle(static_cast<float>(centre[0]), static_cast<float>(centre[1]),
                                          static_cast<float>(radius));
        } else if (shape == "polygon") {
            std::vector<Point> points;
            const auto p = l.find("points");
            if (p == l.end() || !p->is_array() || p->size() < 3) {
                _reader.Fail(where, "\"points\" must list at least three [x, y] points");
            } else {
                for (const Json& pt : *p) {
                    if (!pt.is_array() || pt.size() != 2 || !pt[0].is_number() || !pt[1].is_number()) {
                        _reader.Fail(where, "\"points\" must list [x, y] points");
                        // Ends the loop with the points read so far. The polygon is still built
                        // from them, but the recorded error keeps it from being used.
                        break;
                    }
                    points.push_back({pt[0].get<float>(), pt[1].get<float>()});
                }
            }
            s.geometry = Geometry::Polygon(std::move(points), static_cast<float>(_reader.Number(l, "round", 0, where)));
        } else if (shape == "star") {
            const int count = _reader.Int(l, "count", 5, where);
            const double outer = _reader.Number(l, "outer", std::min(w, h) * 0.5, where);
            const double inner = _reader.Number(l, "inner", outer * 0.5, where);
            const double rotate = _reader.Number(l, "rotate", 0, where);
            if (count < 3 || count > 256) _reader.Fail(where, "a star needs \"count\" between 3 and 256");
            std::vector<Point> points;
            // A star has two points per tip, outer at even i and inner at odd i. A count below 3
            // has been reported but not left, so max() supplies 3 and keeps the divisor in the
            // next line above zero.
            for (int i = 0; i < 2 * std::max(count, 3); ++i) {
                // Starts at -90 degrees, which puts point 0 at (cx, cy - outer), and then advances
                // by 180 / count. In a 64 x 64 sprite with the defaults (count 5, outer 32, inner
                // 16), point 0 is (32, 0) and point 1, at -54 degrees, is about (41.4, 19.1).
                const double a = (rotate - 90.0 + 180.0 * i / std::max(count, 3)) * std::numbers::pi / 180.0;
                const double r = i % 2 == 0 ? outer : inner;
                points.push_back(
                    {static_cast<float>(centre[0] + r * std::cos(a)), static_cast<float>(centre[1] + r * std::sin(a))});
            }
            s.geometry = Geometry::Polygon(std::move(points), static_cast<float>(_reader.Number(l, "round", 0, where)));
        } else {
            _reader.Fail(where, "\"shape\" must be rect, circle, polygon or star");
        }
        s.paint = l.contains("fill") ? ReadPaint(l["fill"], where + " fill") : Paint::Solid(Color::Straight(1, 1, 1));
        const Geometry::Box box = s.geometry.Bounds();
        // Needs the finished geometry, because the paint is bound to that shape's bounding box.
        // Keep it after the branches above.
        s.paint = s.paint.Bound(box.x, box.y, box.w, box.h);
        const std::string mode = _reader.String(l, "mode", "fill", where);
        if (mode == "fill") {
            s.mode = ShapeLayer::Mode::Fill;
        } else if (mode == "stroke") {
            s.mode = ShapeLayer::Mode::Stroke;
        } else if (mode == "shadow") {
            s.mode = ShapeLayer::Mode::Shadow;
        } else if (mode == "inner") {
            s.mode = ShapeLayer::Mode::Inner;
        } else {
            _reader.Fail(where, "\"mode\" must be fill, stroke, shadow or inner");
        }
        // Width, align, blur, spread and offset are read whatever the mode is, so a misspelt
        // "align" is an error on a plain fill too.
        s.width = static_cast<float>(_reader.Number(l, "width", 2, where));
        const std::string align = _reader.String(l, "align", "inside", where);
        if (align == "inside") {
            s.align = ShapeLayer::Align::Inside;
        } else if (align == "center") {
            s.align = ShapeLayer::Align::Center;
        } else if (align == "outside") {
            s.align = ShapeLayer::Align::Outside;
        } else {
            _reader.Fail(where, "\"align\" must be inside, center or outside");
        }
        s.blur = static_cast<float>(_reader.Number(l, "blur", 0, where));
        s.spread = static_cast<float>(_reader.Number(l, "spread", 0, where));
        const auto offset = _reader.Numbers(l, "offset", {0, 0}, 2, where);
        s.dx = static_cast<float>(offset[0]);
        s.dy = static_cast<float>(offset[1]);
        CheckRange(s.blur, 0, kMaxSoftness, "\"blur\"", where);
        CheckRange(s.width, 0, 1024, "\"width\"", where);
        layer.content = std::move(s);
        return layer;
    }

    // A missing key adds nothing. Layers are appended, so several calls build one list in call
    // order. recipe.width and recipe.height must already be set, as ReadLayer takes its defaults
    // from them.
    void ReadLayers(const Json& sprite, const char* key, SpriteRecipe& recipe, const std::string& where) {
        const auto it = sprite.find(key);
        if (it == sprite.end()) return;
        if (!it->is_array()) {
            _reader.Fail(where, "\"" + std::string(key) + "\" must be an array of layers");
            return;
        }
        for (size_t i = 0; i < it->size() && !_reader.Failed(); ++i) {
            recipe.layers.push_back(
                ReadLayer((*it)[i], recipe.width, recipe.height, where + " " + key + "[" + std::to_string(i) + "]"));
        }
    }

    // The order matters: expand, find the kind, merge the emoji defaults, check the keys, then
    // size, border and layers. "where" is taken by value because the sprite's name is added to it,
    // giving places such as sprites[2] "coin" overlay[0].
    SpriteRecipe ReadSprite(const Json& raw, std::string where) {
        SpriteRecipe recipe;
        if (!raw.is_object()) {
            _reader.Fail(where, "a sprite must be an object");
            return recipe;
        }
        Json sprite = Expand(raw, where);
        // Leaves before any field is read, since a failed expansion may still hold unresolved
        // references.
        if (_reader.Failed()) return recipe;
        recipe.name = _reader.RequiredString(sprite, "name", where);
        where += " \"" + recipe.name + "\"";
        if (recipe.name.empty()) _reader.Fail(where, "\"name\" must not be empty");
        // Without "kind", an "emoji" key makes it an emoji sprite, and that key may come from the
        // template. This is decided before the manifest's emoji defaults are merged, so a key in
        // those cannot change the kind.
        const std::string kind = _reader.String(sprite, "kind", sprite.contains("emoji") ? "emoji" : "shape", where);
        const bool isEmoji = kind == "emoji";
        if (!isEmoji && kind != "shape") _reader.Fail(where, "\"kind\" must be \"emoji\" or \"shape\"");
        if (isEmoji) {
            // Sprite fields win over the manifest's emoji defaults.
            Json merged = _emojiDefaults;
            for (const auto& [key, value] : sprite.items()) merged[key] = value;
            sprite = merged;
            // A second pass for palette names that came in with the defaults. It has no variables,
            // so a "$name" in the defaults is an error.
            Substitute(sprite, Json::object(), where);
        }
        // Checked after all merging, so keys from the template and the emoji defaults are covered
        // as well.
        _reader.Allow(sprite,
                      {"name", "kind", "size", "border", "layers", "emoji", "fit", "offset", "rotate", "flip", "shadow",
                       "outline", "background", "overlay"},
                      where);

        const auto size = sprite.find("size");
        // One integer means a square sprite.
        if (size != sprite.end() && size->is_number_integer()) {
            recipe.width = recipe.height = size->get<int>();
        } else {
            // Fractions are cut off, so 64.9 becomes 64. A missing "size" takes the default of 0,
            // 0, which the check below rejects.
            const auto wh = _reader.Numbers(sprite, "size", {0, 0}, 2, where);
            recipe.width = static_cast<int>(wh[0]);
            recipe.height = static_cast<int>(wh[1]);
        }
        if (recipe.width <= 0 || recipe.height <= 0 || recipe.width > 4096 || recipe.height > 4096) {
            _reader.Fail(where, "\"size\" must be given as [w, h] (or one side) between 1 and 4096");
            // Returns at once because the border check and the layer defaults below rely on a
            // valid size.
            return recipe;
        }
        if (const auto b = sprite.find("border"); b != sprite.end()) {
            SliceBorder border;
            // One integer sets all four sides; a list is in the order left, top, right, bottom.
            if (b->is_number_integer()) {
                border = {b->get<int>(), b->get<int>(), b->get<int>(), b->get<int>()};
            } else {
                const auto v = _reader.Numbers(sprite, "border", {0, 0, 0, 0}, 4, where);
                border = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                          static_cast<int>(v[3])};
            }
            // Opposite sides may use up the whole sprite: 32 and 32 fit a width of 64, 33 and 32
            // do not.
            if (border.left < 0 || border.top < 0 || border.right < 0 || border.bottom < 0 ||
                border.left + border.right > recipe.width || border.top + border.bottom > recipe.height) {
                _reader.Fail(where, "\"border\" [l, t, r, b] must fit inside the sprite");
            }
            recipe.border = border;
        }

        if (isEmoji) {
            // The layer list of an emoji sprite is background, then the emoji, then overlay; the
            // order of these three steps is what sets it.
            ReadLayers(sprite, "background", recipe, where);
            // Rewrites the sprite's fields as an ordinary emoji layer, so ReadLayer applies the
            // same defaults and checks as for one written by hand.
            Json emoji = Json::object();
            // The key is set even when the sprite has no emoji, with null as its value. ReadLayer
            // therefore still takes its emoji branch and does not read the object as a shape.
            emoji["emoji"] = sprite.value("emoji", Json());
            const auto offset = _reader.Numbers(sprite, "offset", {0, 0}, 2, where);
            // A sprite's offset counts from its middle, while a layer wants an absolute centre: 64
            // x 64 with offset [0, -4] gives [32, 28].
            emoji["center"] = Json::array({recipe.width * 0.5 + offset[0], recipe.height * 0.5 + offset[1]});
            // "fit" is the layer's "size" under another name and defaults to the shorter side.
            emoji["size"] = sprite.value("fit", Json(std::min(recipe.width, recipe.height)));
            // Copied only when present, so that ReadLayer's own defaults apply to the rest.
            for (const char* key : {"rotate", "flip", "shadow", "outline"}) {
                if (sprite.contains(key)) emoji[key] = sprite[key];
            }
            recipe.layers.push_back(ReadLayer(emoji, recipe.width, recipe.height, where));
            ReadLayers(sprite, "overlay", recipe, where);
        } else {
            ReadLayers(sprite, "layers", recipe, where);
            // Catches both a missing "layers" and an empty list, and is skipped when an earlier
            // error already explains the lack of layers.
            if (!_reader.Failed() && recipe.layers.empty()) _reader.Fail(where, "a shape sprite needs \"layers\"");
        }
        return recipe;
    }

    // Holds the error state shared by all methods; Run turns it into the result.
    JsonReader _reader;
    std::string _fileName;
    // Colour names, without the "@", to their JSON values.
    Json _palette;
    // Template names to sprite JSON with the placeholders still in it; Expand fills them
    // separately for each sprite.
    Json _templates;
    // Fields for emoji sprites only, used where neither the sprite nor its template gives the key.
    Json _emojiDefaults;
};

}  // namespace

// "file" only appears in error messages; nothing is opened here, so text from any source can be
// parsed.
Result<AtlasManifest> SpriteManifest::Parse(std::string_view text, const std::string& atlasName,
                                            const std::string& file) {
    Parser parser(file);
    return parser.Run(text, atlasName);
}

// Binary mode passes the bytes on without newline translation. A file that cannot be opened is
// reported with its full path, while errors in its content carry the file name alone.
Result<AtlasManifest> SpriteManifest::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<AtlasManifest>::Fail("cannot read manifest " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), AtlasNameOf(path), path.filename().string());
}

// Drops the directory, then kSuffix if the file name ends with it. For other names only the last
// extension goes.
std::string SpriteManifest::AtlasNameOf(const std::filesystem::path& manifest) {
    std::string name = manifest.filename().string();
    if (name.ends_with(kSuffix)) return name.substr(0, name.size() - kSuffix.size());
    return manifest.stem().string();
}

}  // namespace assetgen
