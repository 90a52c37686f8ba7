// SceneNames.h -- the names of the scenes' objects, each written once: the scene builders make
// the objects under them, the behaviours find their collaborators by them, and the bot and the
// tests reach the menus and the battle through them.
//
// Names the design gives are kept letter for letter, misspellings included ("GameSetttings",
// "SerchingTargetSound", "ComandCenter"). Path joins names into the "a/b/c" paths that Find
// and FindChild take. Sections: scenes, shared objects, the battle scene (roots, screen,
// aircraft, missiles, launchers, batteries, scenery), the menu scene (menu, online part).
#pragma once

#include <string>
#include <string_view>

namespace cg::names {

// "a/b/c" from its names.
template <class... Rest>
std::string Path(std::string_view first, Rest... rest) {
  std::string path(first);
  ((path += '/', path += std::string_view(rest)), ...);
  return path;
}

// [SECTION] scenes
inline constexpr const char* kStartScene = "StartScene";  // the loading screen the game opens
inline constexpr const char* kStartMenu = "StartMenu";
inline constexpr const char* kMainScene = "MainScene";

// [SECTION] in every scene that has settings, and the scene loader
inline constexpr const char* kGameSetttings = "GameSetttings";
inline constexpr const char* kGameSaveLoad = "GameSaveLoad";        // under kGameSetttings
inline constexpr const char* kSettingsControl = "SettingsControl";  // under kGameSetttings
inline constexpr const char* kFPScontrol = "FPScontrol";            // under kGameSetttings
inline constexpr const char* kSceneLoading = "SceneLoading";        // the scene loader's canvas
inline constexpr const char* kLoadingScreen = "LoadingScreen";      // under kSceneLoading
inline constexpr const char* kAudioControl = "AudioControl";
inline constexpr const char* kMainCamera = "Main Camera";  // the battle's under kPlayer
inline constexpr const char* kSky = "Sky";

// [SECTION] the battle scene: roots and what its behaviours find below them
inline constexpr const char* kGameMaster = "GameMaster";
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kMissiles = "Missiles";          // the missile templates
inline constexpr const char* kEnemyTargets = "EnemyTargets";  // the aircraft templates
// Under kEnemyTargets (the aircraft in flight), kMissiles and kTargetFrames.
inline constexpr const char* kInProgress = "InProgress";
inline constexpr const char* kTurretsSystem = "TurretsSystem";  // the three upgrade systems

// [SECTION] the battle screen, under kScreenArea
inline constexpr const char* kScreenArea = "ScreenArea";
inline constexpr const char* kMainScreenParts = "MainScreenParts";
inline constexpr const char* kTargetFrames = "TargetFrames";  // under kMainScreenParts
inline constexpr const char* kBriefing = "Briefing";
inline constexpr const char* kEnemySideText = "EnemySideText";
inline constexpr const char* kStoreButton = "StoreButton";  // under kMainScreenParts
inline constexpr const char* kPauseButton = "PauseButton";  // under kMainScreenParts
inline constexpr const char* kPausePanel = "PausePanel";
inline constexpr const char* kMenuButton = "MenuButton";  // under kPausePanel
inline constexpr const char* kStorePanel = "StorePanel";
inline constexpr const char* kHeader = "Header";            // under kStorePanel
inline constexpr const char* kCloseButton = "CloseButton";  // under kHeader
// The target frame template under kTargetFrames, and its parts.
inline constexpr const char* kTargetFrame = "TargetFrame";
inline constexpr const char* kFrame = "Frame";
inline constexpr const char* kTargetName = "TargetName";
inline constexpr const char* kFrameLOD0 = "FrameLOD0";
inline constexpr const char* kFrameLOD1 = "FrameLOD1";
inline constexpr const char* kFrameLOD2 = "FrameLOD2";
// A reload bar (the missiles' symbols, the loading screen's bar).
inline constexpr const char* kRocketLoadingIndicator = "RocketLoadingIndicator";
inline constexpr const char* kBackground = "Background";  // under kRocketLoadingIndicator
inline constexpr const char* kRocketIndicator = "RocketIndicator";
// A score cell, the money display and the levels-left message.
inline constexpr const char* kAirCraft_Parts = "AirCraft_Parts";
inline constexpr const char* kUNKNOWN_Parts = "UNKNOWN_Parts";
inline constexpr const char* kAIRCRAFT_Count = "AIRCRAFT_Count";  // under kAirCraft_Parts
inline constexpr const char* kAIRCRAFT_Count_Change = "AIRCRAFT_Count_Change";
inline constexpr const char* kFrontText = "FrontText";  // under kUNKNOWN_Parts
inline constexpr const char* kMoney_Count = "Money_Count";
inline constexpr const char* kMoney_Count_Change = "Money_Count_Change";
inline constexpr const char* kText = "Text";  // a widget's label child

// [SECTION] an aircraft container template (its name: AircraftTypes) and its aircraft
inline constexpr const char* kCheckPoints = "CheckPoints";
inline constexpr const char* kCH_0 = "CH_0";  // the first two checkpoints under kCheckPoints
inline constexpr const char* kCH_0_1 = "CH_0 (1)";
inline constexpr const char* kSphere = "Sphere";  // under the aircraft, as all below
inline constexpr const char* kRotorSound = "RotorSound";
inline constexpr const char* kFallExplosionSound = "FallExplosionSound";
// Below the type's parts object (its name: AircraftTypes).
inline constexpr const char* kFire = "Fire";  // the burning wreck's effect
inline constexpr const char* kEngines = "Engines";
inline constexpr const char* kRocketTail_old = "RocketTail_old";  // under kEngines
inline constexpr const char* kRocketTail_old_2 = "RocketTail_old_2";
inline constexpr const char* kHittedSmoke = "HittedSmoke";
inline constexpr const char* kRotors = "Rotors";
inline constexpr const char* kRotUpCenter = "RotUpCenter";  // under kRotors
inline constexpr const char* kRotDownCenter = "RotDownCenter";
inline constexpr const char* kMainRotor = "MainRotor";
inline constexpr const char* kSecRotor = "SecRotor";

// [SECTION] missiles: the templates under kMissiles and their parts
inline constexpr const char* kIgla = "Igla";  // also the launcher's and the body's name
inline constexpr const char* kStinger = "Stinger";
inline constexpr const char* kHAWKMissile = "HAWKMissile";  // also its body's name
inline constexpr const char* kS300Missile = "S300Missile";
inline constexpr const char* kSA_10 = "SA-10";  // the S-300 missile's body
inline constexpr const char* kAimPoint = "AimPoint";
inline constexpr const char* kRocketFire = "RocketFire";
inline constexpr const char* kRocketTail = "RocketTail";
inline constexpr const char* kWFX_ExplosiveSmoke = "WFX_ExplosiveSmoke";
inline constexpr const char* kLaunchSound = "LaunchSound";

// [SECTION] the shoulder launchers, under kMainCamera
inline constexpr const char* kMissileLaunchers = "MissileLaunchers";
inline constexpr const char* kIglaLauncher = "IglaLauncher";
inline constexpr const char* kStingerLauncher = "StingerLauncher";
inline constexpr const char* kSounds = "Sounds";  // under each launcher, the lock tones below
inline constexpr const char* kSerchingTargetSound = "SerchingTargetSound";
inline constexpr const char* kTargetFoundedSound = "TargetFoundedSound";
// A launcher's double tube: the missile's name and this.
inline constexpr const char* kDoubleSuffix = "Double";

// [SECTION] the batteries and the radar, under kTurretsSystem
inline constexpr const char* kHAWK_one = "HAWK_one";
inline constexpr const char* kHAWK_two = "HAWK_two";
inline constexpr const char* kCart = "Cart";  // under each HAWK, the turret below
inline constexpr const char* kRotationSound = "RotationSound";
inline constexpr const char* kHorisontalRotContainer = "HorisontalRotContainer";
inline constexpr const char* kHorisontalRot = "HorisontalRot";
inline constexpr const char* kVerticalRotContainer = "VerticalRotContainer";
inline constexpr const char* kRocketHandler = "RocketHandler";
inline constexpr const char* kSpawnPointLeft = "SpawnPointLeft";
inline constexpr const char* kSpawnPointCenter = "SpawnPointCenter";
inline constexpr const char* kSpawnPointRight = "SpawnPointRight";
inline constexpr const char* kS300_one = "S300_one";
inline constexpr const char* kS300_two = "S300_two";
inline constexpr const char* kS300_Redy = "S300_Redy";      // under each S-300
inline constexpr const char* kSpawnPoints = "SpawnPoints";  // under kS300_Redy
inline constexpr const char* kSpawnPointOne = "SpawnPointOne";
inline constexpr const char* kSpawnPointTwo = "SpawnPointTwo";
inline constexpr const char* kSpawnPointThree = "SpawnPointThree";
inline constexpr const char* kSpawnPointFour = "SpawnPointFour";
inline constexpr const char* kRadarTrack = "RadarTrack";
inline constexpr const char* kComandCenter = "ComandCenter";  // under kRadarTrack
inline constexpr const char* kAntena = "Antena";
inline constexpr const char* kTrack = "Track";

// [SECTION] scenery
inline constexpr const char* kFarPanel2 = "FarPanel2";    // a blinking tower's far light
inline constexpr const char* kCameraView = "CameraView";  // an orbit camera's eye

// [SECTION] the menu scene
inline constexpr const char* kSceneControl = "SceneControl";  // the refresher and identity
inline constexpr const char* kNetControl = "NetControl";      // the game server client
inline constexpr const char* kMenuCanvas = "MenuCanvas";
inline constexpr const char* kMenuScreen = "MenuScreen";  // under kMenuCanvas
inline constexpr const char* kButsSpace = "ButsSpace";    // under kMenuScreen, the buttons below
inline constexpr const char* kNewGameButton = "NewGameButton";
inline constexpr const char* kContinueButton = "ContinueButton";
inline constexpr const char* kSettingsButton = "SettingsButton";
inline constexpr const char* kQuitButton = "QuitButton";
inline constexpr const char* kContinueLevl = "ContinueLevl";  // under kContinueButton
inline constexpr const char* kSettingsMenu = "SettingsMenu";  // under kMenuScreen
inline constexpr const char* kOkButton = "OkButton";          // of a window or a form
inline constexpr const char* kSoundVolume = "SoundVolume";    // under kSettingsMenu
inline constexpr const char* kMuteToggle = "MuteToggle";
inline constexpr const char* kMoney = "Money";
inline constexpr const char* kVersion = "Version";  // the menu's version label
inline constexpr const char* kProfileCardSlot = "ProfileCardSlot";
inline constexpr const char* kLeaderboardSlot = "LeaderboardSlot";
inline constexpr const char* kNewsSlot = "NewsSlot";
inline constexpr const char* kRegistrationSlot = "RegistrationSlot";  // under kMenuCanvas
// The online part, in the slots above.
inline constexpr const char* kRegLogPanel = "RegLogPanel";
inline constexpr const char* kRegistrationForm = "RegistrationForm";
inline constexpr const char* kLoginForm = "LoginForm";
inline constexpr const char* kNameInput = "NameInput";
inline constexpr const char* kGameIDInput = "GameIDInput";
inline constexpr const char* kWarningPanel = "WarningPanel";
inline constexpr const char* kWarningText = "WarningText";
inline constexpr const char* kRegLogBlockPanel = "RegLogBlockPanel";
inline constexpr const char* kProfileCard = "ProfileCard";
inline constexpr const char* kIdText = "IdText";
inline constexpr const char* kNameText = "NameText";  // the card's and a leaderboard row's
inline constexpr const char* kScoreText = "ScoreText";
inline constexpr const char* kPoseText = "PoseText";  // a leaderboard row's rank
inline constexpr const char* kCopyButton = "CopyButton";
inline constexpr const char* kLeaderboard = "Leaderboard";
inline constexpr const char* kRows = "Rows";
inline constexpr const char* kPlayerScoreRow = "PlayerScoreRow";  // the row template
inline constexpr const char* kBackGround = "BackGround";          // marks the player's own row
inline constexpr const char* kNews = "News";
inline constexpr const char* kVersionControl = "VersionControl";
inline constexpr const char* kVersionText = "VersionText";
inline constexpr const char* kMassageBox = "MassageBox";

}  // namespace cg::names
