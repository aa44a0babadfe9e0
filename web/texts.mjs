// SPDX-License-Identifier: MIT
// The page's words. What the window also shows comes from the window's own
// translation file, read when the page loads: its sources are the window's
// Japanese texts, its translations the window's English ones. The page's own
// words, and the window's that its code spells without translating them, are in
// PAGE_TEXTS, the one table of them: the browser tests hold every text the page
// shows to the translation file and this table. %1, %2... are filled in.

// By the window's language and its English translation.
export const PAGE_TEXTS = {
  japanese: {
    name: 'Pelloria',
    clock: '[clock %1]',
    caption: 'Pelloria [clock %1]',
    toggle: 'English',
    stepOnce: '1 ステップ',
    speed: '速さ',
    speedReal: '動作間隔どおり',
    speedFast: 'できるだけ速く',
    stopWhenExtinct: '両方が絶滅したら止める',
    copyLink: 'リンクをコピー',
    linkCopied: 'リンクをコピーしました',
    linkShown: 'このリンクで同じ実行を再生できます',
    savePng: '画像 (PNG)',
    saveCsv: '履歴 (CSV)',
    historyLimit: 'このページは最初の %1 ステップの履歴だけを保持します。全体はこのコマンドで書き出せます:',
    badAddress: 'アドレスに誤りがあるため実行できません:',
    status: 'ステップ %1   PBOWL %2   CBOWL %3',
    pbowl: 'PBOWL',
    cbowl: 'CBOWL',
    ok: 'OK',
  },
  english: {
    name: 'Pelloria',
    clock: '[clock %1]',
    caption: 'Pelloria [clock %1]',
    toggle: '日本語',
    stepOnce: 'One step',
    speed: 'Speed',
    speedReal: 'Step interval',
    speedFast: 'As fast as possible',
    stopWhenExtinct: 'Stop when both have died out',
    copyLink: 'Copy link',
    linkCopied: 'Link copied',
    linkShown: 'This link replays the same run',
    savePng: 'Picture (PNG)',
    saveCsv: 'History (CSV)',
    historyLimit: 'The page keeps the history of the first %1 steps only; this command writes it whole:',
    badAddress: 'The address has a mistake, so nothing runs:',
    status: 'step %1   PBOWL %2   CBOWL %3',
    pbowl: 'PBOWL',
    cbowl: 'CBOWL',
    ok: 'OK',
  },
};

// The settings dialog's label of each field.
const FIELD_LABELS = {
  'pbowl-initial-count': '初期数',
  'pbowl-speed': 'スピード',
  'pbowl-breed-speed': '増加速度',
  'pbowl-limit': '上限数',
  'step-interval': '動作間隔',
  'cbowl-initial-count': '初期数',
  'cbowl-speed': 'スピード',
  'cbowl-initial-life': '初期ＬＩＦＥ',
  'cbowl-gain': 'ＬＩＦＥ増加率',
  'cbowl-breed-life': '増加可能ＬＩＦＥ',
};

const GRAPH_SCALE_ITEMS = { 100: '表示数100(&O)', 300: '表示数300(&T)', 600: '表示数600(&S)' };
// The window's arena size items by the words of the run's option.
const FRAME_ITEMS = { small: 'SMALL(&S)', mid: 'MID(&M)', large: 'LARGE(&L)' };

// The window's texts by context, source and disambiguating comment.
function readTranslations(xml) {
  const doc = new DOMParser().parseFromString(xml, 'application/xml');
  if (doc.querySelector('parsererror')) throw new Error('the window\'s translation file does not parse');
  const translations = new Map();
  for (const context of doc.querySelectorAll('context')) {
    const name = context.querySelector('name').textContent;
    for (const message of context.querySelectorAll('message')) {
      const source = message.querySelector('source').textContent;
      const comment = message.querySelector('comment')?.textContent ?? '';
      translations.set(`${name}\u0000${source}\u0000${comment}`, message.querySelector('translation').textContent);
    }
  }
  return translations;
}

// A menu text as a button shows it: no mnemonic, neither "(&X)" nor "&".
const withoutMnemonic = (text) => text.replace(/\(&.\)/, '').replace(/&(.)/g, '$1');
const fill = (text, ...values) => text.replace(/%(\d)/g, (_, n) => String(values[Number(n) - 1]));

function textsOf(lang, english, translations) {
  // A source the window no longer has stops the page, in either language.
  const windowText = (context, source, comment = '') => {
    const translated = translations.get(`${context}\u0000${source}\u0000${comment}`);
    if (translated === undefined) throw new Error(`the window has no text "${source}" in ${context}`);
    return english ? translated : source;
  };
  const menu = (source, comment) => withoutMnemonic(windowText('MainMenu', source, comment));
  const dialog = (source) => windowText('CSettingsDlg', source);
  const tip = (source) => (value) => fill(windowText('CreatureInspector', source), value);
  const position = tip('位置 %1');
  const speed = tip('スピード %1');
  const page = english ? PAGE_TEXTS.english : PAGE_TEXTS.japanese;
  return {
    ...page,
    lang,
    clock: (clockStart) => fill(page.clock, clockStart),
    caption: (clockStart) => fill(page.caption, clockStart),
    historyLimit: (limit) => fill(page.historyLimit, limit),
    status: (step, pbowls, cbowls) => fill(page.status, step, pbowls, cbowls),
    start: menu('START MOVE(&M)'),
    speedFast: menu('できるだけ速く(&F)'),
    stop: menu('STOP BOWL(&S)'),
    newBowl: menu('NEW BOWL(&N)'),
    graph: menu('グラフ表示(&G)'),
    graphScale: (n) => menu(GRAPH_SCALE_ITEMS[n]),
    frameSize: (word) => menu(FRAME_ITEMS[word]),
    frame: menu('フレームサイズ(&F)'),
    settings: dialog('設定'),
    dialogTitle: dialog('設定'),
    cancel: dialog('ｷｬﾝｾﾙ'),
    fieldLabel: (name, lo, hi) => fill(dialog('%1(%2～%3)'), dialog(FIELD_LABELS[name]), lo, hi),
    notInteger: dialog('整数を入力してください。'),
    outOfRange: (lo, hi) => fill(dialog('%1 から %2 までの整数を入力してください。'), lo, hi),
    tip: {
      pbowl: tip('PBOWL 番号 %1'),
      cbowl: tip('CBOWL 番号 %1'),
      // By the names of the run's creature fields.
      fields: {
        x: position,
        y: position,
        vx: speed,
        vy: speed,
        breed_period: tip('増加速度 %1'),
        breed_counter: tip('増加カウンタ %1'),
        life: tip('ＬＩＦＥ %1'),
        reset_life: tip('初期ＬＩＦＥ %1'),
        life_gain: tip('ＬＩＦＥ増加率 %1'),
        breed_life: tip('増加可能ＬＩＦＥ %1'),
      },
      strong: windowText('CreatureInspector', '状態 3 (ＬＩＦＥ 100 以上)'),
      weak: windowText('CreatureInspector', '状態 4 (ＬＩＦＥ 100 未満)'),
    },
  };
}

// Both languages' texts by the words `languages` gives them ({ japanese, english }),
// once the window's translation file beside the page is read.
export async function loadTexts(languages) {
  const response = await fetch(new URL('pelloria_en.ts', import.meta.url));
  if (!response.ok) throw new Error(`the window's translation file is missing (${response.status})`);
  const translations = readTranslations(await response.text());
  return {
    [languages.japanese]: textsOf(languages.japanese, false, translations),
    [languages.english]: textsOf(languages.english, true, translations),
  };
}
