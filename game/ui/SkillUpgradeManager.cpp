/*
 * Runs the skill screen around a copy of the selected character's model, which carries the skill
 * tree. SetCharacter finds that tree first; set() then lays its branches out as columns of pooled
 * buttons. A tap enters at ClickOnSkill, which stores the position in currentBranch, starts typing
 * the description and lets ShowUI select an owned node, explain a refusal or offer a purchase.
 * UpgradeSkill pays for the offered node and saves. IsShowChoice is shared by taps, purchase and
 * both slide routines. The tree's nodes hold the real state, and the buttons mirror it.
 */
#include "game/ui/SkillUpgradeManager.h"
#include "game/core/AssistOptions.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Quat.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/flow/ObjectPool.h"
#include "game/player/CharacterRecord.h"
#include "game/player/CharacterSelection.h"
#include "game/player/CoinManager.h"
#include "game/save/SaveLoadManager.h"
#include "game/skills/SkillTreeBook.h"
#include "game/skills/SkillTreeController.h"
#include "game/ui/SkillButtonController.h"
#include "game/ui/UiStyle.h"
#include "game/ui/VideoOverlay.h"
#include "game/world/RotateCharacter.h"

namespace vorna {

namespace {

// Layout position of node 0 in branch 0; y falls by kRowStep per row. With kLayoutOrigin added and
// y negated, the first button lands at (-530 + 600, 60 - 40) = (70, 20), the one below it at (70,
// 110), and the next column starts at x = 190.
constexpr Vec2 kFirstButton{-530, -60};
constexpr float kColumnStep = 120;
constexpr float kRowStep = 90;
// Where the layout's (0, 0) sits inside the content rect, in canvas units from its top-left:
// the five columns come out centred on a 720-wide screen, the first row 20 below the top.
constexpr Vec2 kLayoutOrigin{600, -40};

}  // namespace

// [SECTION] life cycle

void SkillUpgradeManager::Awake() {
    if (Instance && Instance != this) {
        // One screen per scene: a later copy removes itself.
        duplicate_ = true;
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
    // The callback looks Instance up when the reward arrives instead of capturing this, so it
    // never holds a pointer to a destroyed screen.
    AndroidAdBridge::skillsReward = [] {
        if (SkillUpgradeManager* screen = Instance) screen->set();
    };
}

void SkillUpgradeManager::OnDestroy() {
    // A rejected duplicate leaves here, because Instance and the reward callback belong to the
    // surviving screen and must not be cleared by the copy.
    if (Instance != this) return;
    Instance = nullptr;
    AndroidAdBridge::skillsReward = nullptr;
}

// SetCharacter comes first because it finds the tree and the record that the counters, the buttons
// and Save read. The counters' colours and sizes are captured here, before a Warning routine can
// change them, since that routine returns to these values.
void SkillUpgradeManager::Start() {
    if (duplicate_) return;
    SetCharacter();
    skillDataCurrent = SkillData{};
    currentBranch = {0, 0};
    SkillButtonGroup.clear();
    originalPosBtn = kFirstButton;
    if (Text* t = coinText.Get()) {
        fontSize = std::int32_t(t->fontSize);
        colorCoinText = t->color;
    }
    if (Text* t = skillPointText.Get()) {
        colorPointText = t->color;
        pointFontSize_ = t->fontSize;
    }
    // By then the model's tree has started and loaded the character's record.
    StartRoutine(SetLater());
    // Fills the counters at once; set() writes them again about 0.1 seconds later, when the points
    // may have changed with the loaded record.
    UpdateCoinSkillValue();
    if (GameObject* o = SkillTreeBoard.Get()) o->SetActive(true);
    if (GameObject* o = detailSkillBoard.Get()) o->SetActive(true);
    // Remembers where the closed choice board rests. Both slide routines measure from this x, so
    // it has to be read before the board first moves.
    if (RectTransform* rt = ChoiceRect())
        originPosChoice = Vec3(rt->anchoredPosition.x, rt->anchoredPosition.y, 0);
}

Routine SkillUpgradeManager::SetLater() {
    co_await Wait::Seconds(0.1f);
    set();
}

// Puts a copy of the selected model into the scene, then looks for the record on the body and for
// the tree on the body's first child. A missing piece is logged and its field left as it was, so
// code that uses the tree or the record has to expect null.
void SkillUpgradeManager::SetCharacter() {
    GameObject* copy = nullptr;
    if (const Prefab* model = CharacterSelection::Current().CurrentModel())
        copy = scene().Instantiate(*model);
    if (copy) {
        if (Animator* a = copy->GetComponent<Animator>()) a->SetEnabled(false);
        copy->transform.SetRotation(Quat::Euler(0, -180, 0));
        copy->transform.SetPosition(Vec3(0, 0, 0));
        // The model turns slowly on this screen.
        if (!copy->GetComponent<RotateCharacter>()) copy->AddComponent<RotateCharacter>();
        // Only the copy and its direct children get layer 0; deeper descendants keep the layer
        // they came with.
        copy->layer = 0;
        for (GameObject* c : copy->children()) c->layer = 0;
        model_ = copy;
    } else {
        Log::Warning("Miss Char");
    }

    // The copy is the fallback body. A direct child of this screen's object tagged "Body" takes
    // precedence, and the first such child wins.
    GameObject* body = copy;
    const auto& own = gameObject()->children();
    for (std::size_t i = 0; i < own.size(); ++i) {
        if (own[i]->tag == "Body") {
            body = own[i];
            break;
        }
        // A match leaves the loop before this line, so the warning comes once, at the last child,
        // when none carried the tag.
        if (i + 1 == own.size()) Log::Warning("Miss BodyPlayer");
    }
    if (!body) {
        Log::Warning("Miss body player");
        return;
    }
    SkillTreeController* tree = nullptr;
    if (!body->children().empty()) tree = body->children().front()->GetComponent<SkillTreeController>();
    if (tree)
        skillTreeController = tree;
    else
        Log::Warning("Miss SkillTreeController");
    if (CharacterRecord* record = body->GetComponent<CharacterRecord>())
        character = record;
    else
        Log::Warning("Miss CharacterRecord");
}

// [SECTION] the buttons

std::vector<SkillData>* SkillUpgradeManager::BranchOf(int b) {
    SkillTreeController* tree = skillTreeController.Get();
    // Null stands for a missing tree as well as an index out of range, so callers need a single
    // test. Otherwise the pointer leads into the tree's own data, and writes through it change the
    // tree itself.
    if (!tree || b < 0 || b >= kSkillBranchCount) return nullptr;
    return &tree->Branch(b);
}

// A position past the end gives nullptr, which lets UpgradeSkill ask for the node after the last
// one. A slot whose button could not be built also gives nullptr, because its Ref is empty.
SkillButtonController* SkillUpgradeManager::ButtonAt(int branch, int pos) const {
    if (branch < 0 || std::size_t(branch) >= SkillButtonGroup.size()) return nullptr;
    const auto& row = SkillButtonGroup[std::size_t(branch)];
    if (pos < 0 || std::size_t(pos) >= row.size()) return nullptr;
    return row[std::size_t(pos)].Get();
}

void SkillUpgradeManager::set() {
    // A rebuild hands the previous buttons back first, so no stale button stays under the new.
    ObjectPool* pool = ObjectPool::Instance;
    for (auto& row : SkillButtonGroup)
        for (auto& ref : row)
            if (SkillButtonController* b = ref.Get()) {
                if (pool)
                    pool->PoolObject(b->gameObject());
                else
                    b->DestoryMe();
            }
    // Cleared only after the loop, since these references are the way to reach the old buttons.
    SkillButtonGroup.clear();
    // originalPosBtn is a pen that ZiJiAddSkillBtn moves along. Without this reset a second build
    // would begin where the first ended, 5 * 120 = 600 units too far right.
    originalPosBtn = kFirstButton;
    const float columnTop = originalPosBtn.y;
    UpdateCoinSkillValue();
    for (int b = 0; b < kSkillBranchCount; ++b) {
        std::vector<SkillData>* branch = BranchOf(b);
        if (!branch) {
            // The empty row keeps row b matched to branch b, which ButtonAt relies on.
            SkillButtonGroup.emplace_back();
            continue;
        }
        ZiJiAddSkillBtn(*branch, b, originalPosBtn, columnTop);
    }
    FitContent();
    // A watched video rebuilds the tree: say so, where the player looks.
    if (videoAsked_) {
        // Dropped at the first rebuild after the request, so the thanks appear once per request.
        videoAsked_ = false;
        if (Text* t = noteText.Get()) {
            t->text = "Thanks for watching! Your skill tree is refreshed.";
            t->color = UiStyle::Gold;
        }
    }
}

void SkillUpgradeManager::FitContent() {
    // The content reaches just past the longest branch, so each of its nodes can be scrolled
    // into view and the scroll stops at the last row.
    std::size_t rows = 0;
    for (const auto& row : SkillButtonGroup) rows = std::max(rows, row.size());
    GameObject* content = contentScollView.Get();
    RectTransform* rt = content ? content->GetComponent<RectTransform>() : nullptr;
    ScrollView* view = content ? content->GetComponentInParent<ScrollView>() : nullptr;
    if (!rt || !view) return;
    const float firstTop = kLayoutOrigin.y - kFirstButton.y;  // the gap above the first row
    // The gap is -40 - (-60) = 20, so a longest branch of six nodes gives 20 + 90 * 6 = 560. Slots
    // without a button count too, because they also take up space.
    const float height = firstTop + kRowStep * float(rows);
    rt->sizeDelta.y = height;
    view->contentHeight = height;
}

// Builds one column for the branch numbered pointer. originalPos moves down 90 per node and
// finally 120 to the right and back up to originalY, ready for the next branch. Node i must end up
// in slot i of the row, because ButtonId and ButtonAt use the same index.
void SkillUpgradeManager::ZiJiAddSkillBtn(std::vector<SkillData>& SkillBrach, int pointer, Vec2& originalPos,
                                          float originalY) {
    SkillButtonGroup.emplace_back();
    auto& row = SkillButtonGroup.back();
    ObjectPool* pool = ObjectPool::Instance;
    GameObject* content = contentScollView.Get();
    for (std::size_t i = 0; i < SkillBrach.size(); ++i) {
        const SkillData& node = SkillBrach[i];
        GameObject* o = pool ? pool->GetObjectForType(SkillButtonController::kPoolType) : nullptr;
        SkillButtonController* b = o ? o->GetComponent<SkillButtonController>() : nullptr;
        if (!b) {
            Log::Warning("no \"SkillButton\" template");
            // A node without a button still takes its slot and its row, so the nodes after it keep
            // their index and their place.
            row.emplace_back();
            originalPos.y -= kRowStep;
            continue;
        }
        // A pooled button may come from an earlier build with its prices hidden and its highlight
        // on, so the look is reset before this node's state is applied.
        b->ResetLook();
        b->ButtonId = {pointer, std::int32_t(i)};
        if (Image* icon = b->skillImg.Get()) icon->sprite = node.skillSprite;
        if (Text* t = b->skillPointText.Get()) t->text = std::to_string(node.skillPoint);
        if (Text* t = b->coinText.Get()) t->text = std::to_string(node.Coin);
        // A node without a prerequisite gets DisableRoot, one whose predecessor is owned gets
        // UnlockRoot, and a locked one stays as ResetLook left it. The test i > 0 guards the read
        // of i - 1.
        if (!node.preSkill)
            b->DisableRoot();
        else if (i > 0 && SkillBrach[i - 1].isUnlock)
            b->UnlockRoot();
        // A rebuilt tree shows what is owned and what plays, as the taps that bought it did.
        if (node.isUnlock) {
            b->UnlockButton();
            if (Text* t = b->skillPointText.Get()) t->gameObject()->SetActive(false);
            if (Text* t = b->coinText.Get()) t->gameObject()->SetActive(false);
            if (node.isSelected)
                if (Image* mark = b->highlightImg.Get()) mark->gameObject()->SetActive(true);
        }

        if (content) o->SetParent(content, false);
        o->transform.localPosition = Vec3(originalPos.x, originalPos.y, 0);
        o->transform.localScale = Vec3(1, 1, 1);
        // The anchored y counts downward, so the layout's sign is turned: row 2 has y = -60 - 2 *
        // 90 = -240, which becomes 240 - 40 = 200.
        if (RectTransform* rt = o->GetComponent<RectTransform>())
            rt->anchoredPosition = {originalPos.x + kLayoutOrigin.x, -originalPos.y + kLayoutOrigin.y};
        originalPos.y -= kRowStep;
        row.emplace_back(b);
    }
    originalPos.x += kColumnStep;
    originalPos.y = originalY;
}

// [SECTION] taps

void SkillUpgradeManager::ClickOnSkill(std::array<std::int32_t, 2> buttonID) {
    // Stops a description that is still being typed before its next word.
    isLoadText = false;
    std::vector<SkillData>* branch = BranchOf(buttonID[0]);
    if (!branch || buttonID[1] < 0 || std::size_t(buttonID[1]) >= branch->size()) return;
    // currentBranch is what tells which button was tapped before, so that button is released
    // before the new position is stored. Tapping the same button again releases nothing.
    if (buttonID != currentBranch)
        if (SkillButtonController* b = ButtonAt(currentBranch[0], currentBranch[1])) b->ReleaseButtonUp();
    // Has to be set before ShowUI, which may call UpdateSkillTree, and that works on currentBranch
    // instead of taking an argument.
    currentBranch = buttonID;
    StartRoutine(ShowSkillText(SetStringText((*branch)[std::size_t(buttonID[1])]), ++typingGeneration_));
    ShowUI(*branch, buttonID[1]);
}

// Fills both name texts and returns the description split at blanks. "Deals * damage" with a
// skillValue of 12 becomes "Deals", "12", "damage". A skill without a description gives an empty
// list, so nothing is typed.
std::vector<std::string> SkillUpgradeManager::SetStringText(const SkillData& skillData) {
    if (Text* t = SkillHeader.Get()) t->text = std::string(SkillNameText(skillData.skill));
    // Beside the skill's own name, the one a player reads ("Thunder Stick").
    const SkillTreeBook* book = SkillTreeBook::Of(scene());
    if (Text* t = skillNameText.Get())
        t->text = book && !book->trees.empty() ? book->trees.front().DisplayName(skillData.skill)
                                               : std::string(SkillNameText(skillData.skill));
    std::string content;
    std::int32_t value = 0;
    // The loop does not stop at a match, so if a skill is described twice the later entry counts.
    for (const SkillDescribe& d : skillDescribe)
        if (d.skillName == skillData.skill) {
            content = d.skillContent;
            value = skillData.skillValue;
        }
    std::vector<std::string> words;
    if (content.empty()) return words;
    std::size_t start = 0;
    while (true) {
        const std::size_t blank = content.find(' ', start);
        words.push_back(
            content.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        // The last word has no blank behind it; testing after the push keeps it in the list.
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    // Only a word that is exactly "*" is replaced. "*%" would stay as written, so a description
    // needs blanks around its star.
    for (std::string& w : words)
        if (w == "*") w = std::to_string(value);
    return words;
}

// Types one word every 0.1 seconds. The words are passed by value because the coroutine outlives
// the call that made them. isLoadText alone cannot stop an older routine: a new one sets it to
// true again after 0.05 seconds, while the old one may still be in its 0.1 second wait. The
// generation tells them apart.
Routine SkillUpgradeManager::ShowSkillText(std::vector<std::string> words, std::uint32_t generation) {
    // Gives ShowUI, called right after the start of this routine, time to clear the old
    // description before the first word is added.
    co_await Wait::Seconds(0.05f);
    if (generation != typingGeneration_) co_return;
    isLoadText = true;
    for (const std::string& w : words) {
        if (!isLoadText || generation != typingGeneration_) co_return;
        if (Text* t = detailSkillText.Get()) t->text += w + " ";
        co_await Wait::Seconds(0.1f);
    }
}

// Without a CoinManager the balance is 0, so only a node that costs no coins can be offered.
std::int32_t SkillUpgradeManager::Balance() const {
    return CoinManager::Instance ? CoinManager::Instance->Coins() : 0;
}

// Decides what a tap means. The cases are tried in order (owned, coins, points, predecessor) and
// the first that applies gives the message: a locked node the player cannot pay for reports the
// coins, not the lock. posInbranch must already be in range, which ClickOnSkill checks.
void SkillUpgradeManager::ShowUI(std::vector<SkillData>& skillData, int posInbranch) {
    // Withdraws an earlier offer first; while this is false, UpgradeSkill refuses to buy.
    IsShowChoice = false;
    StartRoutine(HideChoiceBoard());
    if (Text* t = detailSkillText.Get()) t->text.clear();
    if (GameObject* o = detailSkillBoard.Get()) o->SetActive(true);

    SkillData& node = skillData[std::size_t(posInbranch)];
    const std::int32_t points = skillTreeController ? skillTreeController->SkillPoint() : 0;
    // A short line says what the tap did, and why when a buy is refused (the counter flashes too).
    auto note = [this](const std::string& text, Color c) {
        if (Text* t = noteText.Get()) {
            t->text = text;
            t->color = c;
        }
    };
    if (node.isUnlock) {
        UpdateSkillTree();
        node.isSelected = true;
        // Copied after UpdateSkillTree, so the copy carries the new flags.
        skillDataCurrent = node;
        Save();
        note("Chosen: it acts in your next run.", UiStyle::Primary);
    } else if (Balance() < node.Coin) {
        StartRoutine(Warning(coinText, colorCoinText, float(fontSize)));
        note("Not enough coins: it costs " + std::to_string(node.Coin) + ", you have " +
                 std::to_string(Balance()) + ".",
             UiStyle::Warning);
    } else if (points < node.skillPoint) {
        StartRoutine(Warning(skillPointText, colorPointText, pointFontSize_));
        note("Not enough skill points: it costs " + std::to_string(node.skillPoint) +
                 ". Level up to earn more.",
             UiStyle::Warning);
    } else if (node.preSkill && posInbranch > 0 && !skillData[std::size_t(posInbranch - 1)].isUnlock) {
        Log::Info("preeskill");
        note("Locked: buy the skill above it in this branch first.", UiStyle::Warning);
    } else {
        note("Costs " + std::to_string(node.Coin) + " coins and " + std::to_string(node.skillPoint) +
                 (node.skillPoint == 1 ? " skill point." : " skill points."),
             UiStyle::TextMuted);
        // Raised before the routine starts, because ShowChoiceBoard slides only while it is true.
        IsShowChoice = true;
        skillDataCurrent = node;
        StartRoutine(ShowChoiceBoard());
    }
}

// Makes the current node the only selected one in its branch; other branches keep their selection.
// It also sets isUnlock, which is the step that turns a paid node into an owned one. For a node
// already owned that changes nothing.
void SkillUpgradeManager::UpdateSkillTree() {
    std::vector<SkillData>* branch = BranchOf(currentBranch[0]);
    if (!branch) return;
    const int x = currentBranch[0];
    for (std::size_t k = 0; k < branch->size(); ++k) {
        if (SkillButtonController* b = ButtonAt(x, int(k)))
            if (Image* mark = b->highlightImg.Get()) mark->gameObject()->SetActive(false);
        (*branch)[k].isSelected = false;
    }
    const int y = currentBranch[1];
    if (y < 0 || std::size_t(y) >= branch->size()) return;
    (*branch)[std::size_t(y)].isSelected = true;
    (*branch)[std::size_t(y)].isUnlock = true;
    if (SkillButtonController* b = ButtonAt(x, y))
        if (Image* mark = b->highlightImg.Get()) mark->gameObject()->SetActive(true);
}

void SkillUpgradeManager::UpgradeSkill() {
    // Only what the choice board offers can be bought.
    if (!IsShowChoice) return;
    // The tree's own node, not the offer's copy: a second confirm of the same offer finds the
    // node bought and charges nothing.
    std::vector<SkillData>* branch = BranchOf(currentBranch[0]);
    if (!branch || currentBranch[1] < 0 || std::size_t(currentBranch[1]) >= branch->size()) return;
    SkillData& node = (*branch)[std::size_t(currentBranch[1])];
    if (skillDataCurrent.isUnlock || node.isUnlock) return;
    // Needs no null test, because BranchOf has returned a branch and does so only when the tree
    // exists.
    SkillTreeController* tree = skillTreeController.Get();
    // The board was offered with enough to pay; the balance may not go below zero meanwhile.
    if (Balance() < node.Coin || tree->SkillPoint() < node.skillPoint) return;

    if (SkillButtonController* b = ButtonAt(currentBranch[0], currentBranch[1])) {
        b->UnlockButton();
        if (Text* t = b->skillPointText.Get()) t->gameObject()->SetActive(false);
        if (Text* t = b->coinText.Get()) t->gameObject()->SetActive(false);
    }
    // Opens the way to the following node; after the last node of a branch ButtonAt gives nullptr
    // and nothing happens.
    if (SkillButtonController* next = ButtonAt(currentBranch[0], currentBranch[1] + 1)) next->UnlockRoot();
    if (CoinManager* coins = CoinManager::Instance) coins->RemoveCoins(node.Coin);
    tree->SetSkillPoint(tree->SkillPoint() - node.skillPoint);
    UpdateSkillTree();
    skillDataCurrent = node;
    UpdateCoinSkillValue();
    // Saving comes last, so the tree handed over holds both the new node and the reduced points.
    Save();
}

void SkillUpgradeManager::CloseChoiceBoard() {
    // Lowering the flag ends a ShowChoiceBoard still in motion and lets the loop in
    // HideChoiceBoard run.
    IsShowChoice = false;
    StartRoutine(HideChoiceBoard());
}

void SkillUpgradeManager::VideoSkills() {
    // Noted before the video is requested, so that the set() run by the reward callback knows to
    // thank the player.
    videoAsked_ = true;
    AndroidAdBridge::ShiPin_Id = 3;
    if (AndroidAdBridge* bridge = AndroidAdBridge::Instance)
        bridge->ShiPinShow();
    else
        Log::Warning("no ad bridge");
}

void SkillUpgradeManager::Update() {
    if (!Input::GetKeyDown(Key::Back)) return;
    // A video over the screen takes the key itself; a key taken here is not sent on to the
    // device, which would put the whole game in the background.
    if (const VideoOverlay* video = VideoOverlay::Instance; video && video->Playing()) return;
    Input::UseKey(Key::Back);
    if (IsShowChoice)
        CloseChoiceBoard();
    else
        ChangeScene();
}

void SkillUpgradeManager::ChangeScene() {
    scene().LoadScene("Main");
}

void SkillUpgradeManager::UpdateCoinSkillValue() {
    if (Text* t = coinText.Get()) t->text = std::to_string(Balance());
    const std::int32_t points = skillTreeController ? skillTreeController->SkillPoint() : 0;
    if (Text* t = skillPointText.Get()) t->text = "Skill points:" + std::to_string(points);
}

void SkillUpgradeManager::Save() {
    SkillTreeController* tree = skillTreeController.Get();
    const CharacterRecord* record = character.Get();
    if (!tree || !record) {
        Log::Warning("no skill tree to save");
        return;
    }
    SaveLoadManager::SavePlayer(nullptr, *tree, record->name);
}

// [SECTION] routines of the boards

RectTransform* SkillUpgradeManager::ChoiceRect() const {
    // Looked up anew on each call, so a slide routine notices after a wait that the board is gone.
    GameObject* board = choiceBoard.Get();
    return board ? board->GetComponent<RectTransform>() : nullptr;
}

void SkillUpgradeManager::SetChoiceX(RectTransform& rt, float x) {
    // The board slides along x in the portrait and the landscape layout alike (both rest at the
    // same x past the right edge), so turning the screen mid-slide leaves it where it was.
    rt.anchoredPosition.x = x;
    if (rt.wide) rt.wide->anchoredPosition.x = x;
}

// The yes button's active state doubles as the mark that the board is out or on its way, so a
// second start does nothing. The board moves left by its own width: from x = 400 with a width of
// 300 it ends at 100, which takes 2 seconds at 150 units per second.
Routine SkillUpgradeManager::ShowChoiceBoard() {
    GameObject* yes = yesButton.Get();
    if (!yes || yes->activeSelf()) co_return;
    yes->SetActive(true);
    RectTransform* rt = ChoiceRect();
    if (!rt) co_return;
    const float d = rt->Size().x;
    while ((rt = ChoiceRect()) && rt->Position().x >= originPosChoice.x - d && IsShowChoice) {
        SetChoiceX(*rt, rt->Position().x - choiceSlideSpeed * Time::deltaTime());
        co_await Wait::Frame();
    }
    // The last step passes the target by up to one frame's travel, so the exact end is written
    // here. If a hide has taken over meanwhile, the position is left to it.
    if (IsShowChoice && (rt = ChoiceRect())) SetChoiceX(*rt, originPosChoice.x - d);
}

// Slides back to the right from wherever the board is, so an unfinished show is simply reversed.
// The yes button goes off at once, before the slide begins.
Routine SkillUpgradeManager::HideChoiceBoard() {
    GameObject* yes = yesButton.Get();
    if (!yes || !yes->activeSelf()) co_return;
    yes->SetActive(false);
    RectTransform* rt = nullptr;
    while ((rt = ChoiceRect()) && rt->Position().x <= originPosChoice.x && !IsShowChoice) {
        SetChoiceX(*rt, rt->Position().x + choiceSlideSpeed * Time::deltaTime());
        co_await Wait::Frame();
    }
    if (!IsShowChoice && (rt = ChoiceRect())) SetChoiceX(*rt, originPosChoice.x);
}

// The normal colour and size come from the caller, not from the text, because a second warning may
// start while the first has the counter lit. Reading them then would make the flash permanent.
Routine SkillUpgradeManager::Warning(Ref<Text> text, Color normal, float normalSize) {
    // Each counter flashes around its own size and ends there.
    const Color flash = Color::Lerp(normal, Color(1, 0, 0, 1), 0.6f);
    const float flashSize = normalSize + 2;
    int toggles = 10;
    bool showFlash = true;
    while (toggles > 0) {
        // Each toggle waits 0.1 seconds of frame time, so ten of them last a little over a second.
        for (float t = 0.1f; t > 0;) {
            t -= Time::deltaTime();
            co_await Wait::Frame();
        }
        // With reduced motion the warning stays lit instead of blinking.
        if (AssistOptions::Current().reducedMotion) showFlash = toggles > 1;
        if (Text* t = text.Get()) {
            t->color = showFlash ? flash : normal;
            t->fontSize = showFlash ? flashSize : normalSize;
        }
        showFlash = !showFlash;
        --toggles;
        co_await Wait::Frame();
    }
    // The text is fetched again after the waits, since it may have been destroyed in between.
    if (Text* t = text.Get()) {
        t->color = normal;
        t->fontSize = normalSize;
    }
}

}  // namespace vorna
