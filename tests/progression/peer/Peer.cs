// A second, independent implementation of the save stream format for the tests: the Mono
// runtime's binary formatter, with record classes declared like ours (same names, same fields
// in the same order, in an assembly named TenthWave).
//
//   mono TenthWave.exe write MENU GAMEPLAY   writes the two sample saves, prints their values
//   mono TenthWave.exe read MENU GAMEPLAY    reads two saves, prints their values
//
// The printout is the one the C++ side makes of its own records (progression peer_test.cpp):
// floats as their bit patterns, shared objects as labels in order of first appearance, so
// values and identity are compared without depending on id numbers.
// fixtures/mono_menu.dat and fixtures/mono_gameplay.dat were made with "write".

using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable] public class WeaponUpgradeHolder { public int level; }
[Serializable] public class HeavyWeaponUpgradeHolder { public int level; }

[Serializable] public class ShopGunsData {
    public WeaponUpgradeHolder weaponUpgradeHolder = new WeaponUpgradeHolder();
    public string name;
    public float price;
    public bool isUnlocked;
    public bool isEquipped;
    public float upgradePrice;
}

[Serializable] public class HeavyShopGunsData {
    public HeavyWeaponUpgradeHolder HeavyweaponUpgradeHolder = new HeavyWeaponUpgradeHolder();
    public string name;
    public float price;
    public bool isUnlocked;
    public bool isEquipped;
}

[Serializable] public class PlayerScoreData { public float khinkali; public float coin; }
[Serializable] public class ScoreMenuData { public float khinkali; public float coin; }

[Serializable] public class DataToSaveMenu {
    public List<ShopGunsData> shopGunsData;
    public List<HeavyShopGunsData> heavyShopGunsData;
    public ScoreMenuData scoreMenuData;
    public DataToSaveMenu(List<ShopGunsData> a, List<HeavyShopGunsData> b, ScoreMenuData c) {
        shopGunsData = a; heavyShopGunsData = b; scoreMenuData = c;
    }
}

[Serializable] public class DataToSaveGameplay {
    public PlayerScoreData playerScoreData;
    public DataToSaveGameplay(PlayerScoreData p) { playerScoreData = p; }
}

// Our files name the library "TenthWave, Version=1.0.0.0, ..."; the classes are found here
// by plain name whatever the stream says.
class OurLibraryBinder : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        var here = typeof(OurLibraryBinder).Assembly;
        if (typeName.StartsWith("System.Collections.Generic.List`1[[")) {
            string element = typeName.Substring(35, typeName.IndexOf(',') - 35);
            return typeof(List<>).MakeGenericType(here.GetType(element, true));
        }
        if (assemblyName.StartsWith("TenthWave")) return here.GetType(typeName, true);
        return null;
    }
}

static class Peer {
    static string Bits(float f) {
        return BitConverter.ToUInt32(BitConverter.GetBytes(f), 0).ToString("x8");
    }

    class Labels {
        readonly List<object> seen = new List<object>();
        readonly string prefix;
        public Labels(string prefix) { this.prefix = prefix; }
        public string Of(object o) {
            if (o == null) return "null";
            for (int i = 0; i < seen.Count; i++) if (ReferenceEquals(seen[i], o)) return prefix + (i + 1);
            seen.Add(o);
            return prefix + seen.Count;
        }
    }

    static string Describe(DataToSaveMenu m, DataToSaveGameplay g) {
        var s = new StringBuilder();
        var holders = new Labels("H");
        var heavyHolders = new Labels("K");
        var names = new Labels("S");
        s.Append("menu light=" + m.shopGunsData.Count + " heavy=" + m.heavyShopGunsData.Count + "\n");
        for (int i = 0; i < m.shopGunsData.Count; i++) {
            var r = m.shopGunsData[i];
            s.Append("light " + i + " holder=" + holders.Of(r.weaponUpgradeHolder) +
                     " level=" + r.weaponUpgradeHolder.level + " name=" + names.Of(r.name) + ":" + r.name +
                     " price=" + Bits(r.price) + " unlocked=" + r.isUnlocked + " equipped=" + r.isEquipped +
                     " upgradePrice=" + Bits(r.upgradePrice) + "\n");
        }
        for (int i = 0; i < m.heavyShopGunsData.Count; i++) {
            var r = m.heavyShopGunsData[i];
            s.Append("heavy " + i + " holder=" + heavyHolders.Of(r.HeavyweaponUpgradeHolder) +
                     " level=" + r.HeavyweaponUpgradeHolder.level + " name=" + names.Of(r.name) + ":" + r.name +
                     " price=" + Bits(r.price) + " unlocked=" + r.isUnlocked + " equipped=" + r.isEquipped + "\n");
        }
        s.Append("wallet khinkali=" + Bits(m.scoreMenuData.khinkali) + " coin=" + Bits(m.scoreMenuData.coin) + "\n");
        s.Append("gameplay khinkali=" + Bits(g.playerScoreData.khinkali) + " coin=" + Bits(g.playerScoreData.coin) + "\n");
        return s.ToString();
    }

    static ShopGunsData Light(WeaponUpgradeHolder h, string name, float price, bool unlocked, float upgrade) {
        var r = new ShopGunsData();
        r.weaponUpgradeHolder = h; r.name = name; r.price = price; r.isUnlocked = unlocked; r.upgradePrice = upgrade;
        return r;
    }

    static HeavyShopGunsData Heavy(HeavyWeaponUpgradeHolder h, string name, float price, bool unlocked) {
        var r = new HeavyShopGunsData();
        r.HeavyweaponUpgradeHolder = h; r.name = name; r.price = price; r.isUnlocked = unlocked;
        return r;
    }

    // Five light rows (capacity 8), two of them sharing one holder and one name string; two
    // heavy rows (capacity 4); a NaN and a fraction among the floats.
    static void Write(string menuPath, string gameplayPath) {
        var shared = new WeaponUpgradeHolder(); shared.level = 3;
        var second = new WeaponUpgradeHolder(); second.level = 1;
        var light = new List<ShopGunsData>();
        light.Add(Light(shared, "AK-47", 1500f, true, 600f));
        light.Add(Light(second, "M16A4", 2500.5f, false, 0.1f));
        light.Add(Light(new WeaponUpgradeHolder(), "Shotgun", 800f, true, float.NaN));
        light.Add(Light(shared, "AK-47", -1f, false, 300f));
        light.Add(Light(new WeaponUpgradeHolder(), "Pistol", 0f, true, 300f));
        var rpg = new HeavyWeaponUpgradeHolder(); rpg.level = 4;
        var heavy = new List<HeavyShopGunsData>();
        heavy.Add(Heavy(rpg, "RPG", 5000f, true));
        heavy.Add(Heavy(new HeavyWeaponUpgradeHolder(), "M32", 7000f, false));
        var wallet = new ScoreMenuData(); wallet.khinkali = 7f; wallet.coin = 12.25f;
        var menu = new DataToSaveMenu(light, heavy, wallet);
        var totals = new PlayerScoreData(); totals.khinkali = 42.5f; totals.coin = 1234f;
        var gameplay = new DataToSaveGameplay(totals);
        using (var f = File.Create(menuPath)) new BinaryFormatter().Serialize(f, menu);
        using (var f = File.Create(gameplayPath)) new BinaryFormatter().Serialize(f, gameplay);
        Console.Write(Describe(menu, gameplay));
    }

    static object Read(string path) {
        var formatter = new BinaryFormatter();
        formatter.Binder = new OurLibraryBinder();
        using (var f = File.OpenRead(path)) return formatter.Deserialize(f);
    }

    static int Main(string[] args) {
        if (args.Length == 3 && args[0] == "write") {
            Write(args[1], args[2]);
            return 0;
        }
        if (args.Length == 3 && args[0] == "read") {
            Console.Write(Describe((DataToSaveMenu)Read(args[1]), (DataToSaveGameplay)Read(args[2])));
            return 0;
        }
        Console.Error.WriteLine("usage: TenthWave.exe write|read MENU GAMEPLAY");
        return 2;
    }
}
