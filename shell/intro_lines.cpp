/*
 * Holds the text of the intro dialogue and picks one set by language name. AllLines builds the
 * whole table on its first call and keeps it; IntroLines looks a name up in it and returns a
 * reference to the stored set, not a copy. IntroMgr::Start copies that set into its own field, and
 * IntroMgr::Dialogue then types the strings in vector order, waiting for a tap after each, so the
 * position of a string here is its place in the story.
 */
#include "shell/intro_lines.h"

#include <map>

namespace shell {
namespace {

using Lines = std::vector<std::string>;

// The intro is told before the language table is of any use to a new player, so its lines
// live here, one set per language.
const std::map<std::string, Lines>& AllLines() {
  // Each set has seven strings. The order of the sets does not matter, since the map sorts by key.
  // The dialogue loops over whatever it is given, so an extra string would add one more tap, and a
  // missing one would silently shorten the story for that language. A newline inside a string
  // starts a second row without waiting for a tap. Korean characters take more than one byte each,
  // so size() of such a line is larger than its number of characters.
  static const std::map<std::string, Lines> sets = {
      {"English",
       {"I'm a brave solder!", "I'll let the world know my name by destroying all the monsters.",
        "Wait a moment! \nWhy should I do that??", "Why do I need to risk my own life?",
        "People can be successful by using our idea!", "I'm going to earn money hiring solders keeping me safe.",
        "Hahaha! \nI'll be the best rich man instead of a solder!"}},
      {"Korean",
       {"나는 용감한 병사다!", "몬스터를 모두 물리쳐서 온 세상에 내 이름을 알리겠어.",
        "잠깐만!\n내가 왜 그래야 하지??", "왜 내 목숨을 걸어야 하는 거지?", "머리를 쓰면 누구나 성공할 수 있다고!",
        "병사들을 고용해서 나를 지키게 하고 돈을 벌어야지.", "하하하!\n병사 대신 최고의 부자가 되겠어!"}},
      {"Japanese",
       {"俺は勇敢な兵士だ！", "モンスターを全部倒して、世界中に俺の名を知らしめてやる。",
        "ちょっと待てよ！\nなんで俺がそんなことを？？", "どうして自分の命を懸けなきゃならないんだ？",
        "頭を使えば、誰だって成功できるんだ！", "兵士を雇って俺を守らせて、金を稼ぐとしよう。",
        "ハハハ！\n兵士じゃなくて、最高の大金持ちになってやる！"}},
      {"Spanish",
       {"¡Soy un soldado valiente!", "Haré que el mundo conozca mi nombre acabando con todos los monstruos.",
        "¡Un momento!\n¿¿Y por qué tendría que hacerlo yo??", "¿Por qué tendría que arriesgar mi propia vida?",
        "¡Se puede triunfar usando la cabeza!", "Ganaré dinero contratando soldados que me protejan.",
        "¡Jajaja!\n¡En vez de soldado, seré el hombre más rico de todos!"}},
      {"Italian",
       {"Sono un soldato coraggioso!", "Farò conoscere il mio nome al mondo sconfiggendo tutti i mostri.",
        "Aspetta un momento!\nPerché dovrei farlo io??", "Perché dovrei rischiare la mia vita?",
        "Si può avere successo usando la testa!", "Farò soldi assumendo soldati che mi proteggano.",
        "Ahahah!\nAltro che soldato, diventerò l'uomo più ricco di tutti!"}},
      {"German",
       {"Ich bin ein tapferer Soldat!",
        "Ich mache meinen Namen in aller Welt bekannt, indem ich alle Monster besiege.",
        "Moment mal!\nWarum sollte ich das tun??", "Warum sollte ich mein eigenes Leben riskieren?",
        "Mit Köpfchen kann man es weit bringen!", "Ich heuere Soldaten an, die mich beschützen, und verdiene dabei Geld.",
        "Hahaha!\nStatt Soldat werde ich der reichste Mann von allen!"}},
      {"French",
       {"Je suis un brave soldat !",
        "Je ferai connaître mon nom au monde entier en terrassant tous les monstres.",
        "Attends un peu !\nPourquoi est-ce que je ferais ça ??", "Pourquoi devrais-je risquer ma propre vie ?",
        "On peut réussir en se servant de sa tête !",
        "Je vais gagner de l'argent en engageant des soldats pour me protéger.",
        "Ha ha ha !\nAu lieu d'être soldat, je serai l'homme le plus riche du monde !"}},
      {"Portuguese",
       {"Eu sou um soldado corajoso!", "Vou fazer o mundo conhecer meu nome derrotando todos os monstros.",
        "Espere um pouco!\nPor que eu deveria fazer isso??", "Por que preciso arriscar a minha própria vida?",
        "Dá para ter sucesso usando a cabeça!", "Vou ganhar dinheiro contratando soldados para me proteger.",
        "Hahaha!\nEm vez de soldado, vou ser o homem mais rico de todos!"}},
      {"ChineseTraditional",
       {"我是一名勇敢的士兵！", "我要消滅所有怪物，讓全世界都知道我的名字。", "等一下！\n我為什麼要那樣做？？",
        "我為什麼要拿自己的性命去冒險？", "只要動動腦，人人都能成功！", "我要僱用士兵來保護我，然後賺大錢。",
        "哈哈哈！\n不當士兵了，我要當最有錢的富翁！"}},
      {"Russian",
       {"Я храбрый солдат!", "Я уничтожу всех монстров, и весь мир узнает моё имя.",
        "Погоди-ка!\nА зачем мне это??", "С какой стати мне рисковать собственной жизнью?",
        "Успеха добивается тот, кто думает головой!",
        "Я найму солдат, чтобы они меня охраняли, и буду зарабатывать деньги.",
        "Ха-ха-ха!\nВместо солдата я стану самым богатым человеком на свете!"}},
      {"Finnish",
       {"Olen urhea sotilas!", "Teen nimeni koko maailmalle tutuksi tuhoamalla kaikki hirviöt.",
        "Hetkinen!\nMiksi minun pitäisi tehdä niin??", "Miksi minun pitäisi vaarantaa oma henkeni?",
        "Älyä käyttämällä voi menestyä!", "Tienaan rahaa palkkaamalla sotilaita suojelemaan minua.",
        "Hahhahhaa!\nSotilaan sijaan minusta tulee maailman rikkain mies!"}},
      {"Czech",
       {"Jsem statečný voják!", "Zničím všechny příšery a celý svět se dozví mé jméno.",
        "Počkat!\nProč bych to vlastně měl dělat??", "Proč bych měl riskovat vlastní život?",
        "Kdo používá hlavu, ten uspěje!", "Najmu si vojáky, aby mě chránili, a budu vydělávat peníze.",
        "Chachacha!\nMísto vojáka ze mě bude nejbohatší muž na světě!"}},
  };
  return sets;
}

}  // namespace

// The name must match a key exactly, capitals included: "German" finds its set, while "german",
// "Turkish" or an empty name end up with English. The reference points into a static that lives
// until the program's statics are destroyed, so callers may keep it but cannot change the lines
// through it.
const std::vector<std::string>& IntroLines(const std::string& language) {
  const auto& sets = AllLines();
  auto it = sets.find(language);
  // at() can read a const map where [] cannot, and it throws if the key is absent, so the English
  // set must stay in the table.
  return it != sets.end() ? it->second : sets.at("English");
}

}  // namespace shell
